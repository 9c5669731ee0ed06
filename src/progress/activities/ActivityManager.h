#pragma once
// ActivityManager: the post-card activities of the configuration (the remote configuration's
// "postcard_" values, stored under "activityConfig"), their packs asked of the downloader, the
// questions the home page asks (which is open, which has ended, which popup is due) and the
// list of completed cards the trophy popup shows ("ActivityAchievement").
//
// Every "postcard_" value of a fetch is merged: the stored configuration is the union of the
// events they hold that pass their checks, and only records of events missing from it are
// deleted. A download that fails is asked for again by the manager, backing off from 5 s to
// 5 min; the retry dies with the manager.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/core/Singleton.h"
#include "platform/anim/Timers.h"
#include "platform/core/Json.h"
#include "progress/activities/ActivityBase.h"

namespace sl {

class ActivityManager : public Singleton<ActivityManager> {
public:
    using ActivityMap = std::vector<std::pair<int, std::shared_ptr<ActivityBase>>>;

    static constexpr float downloadRetrySeconds = 5.f;
    static constexpr float downloadRetryMaxSeconds = 300.f;
    static constexpr const char* configKey = "activityConfig";
    static constexpr const char* achievementKey = "ActivityAchievement";

    void initActivityFromLocal();
    // One "postcard_" value alone.
    void initActivityFromServer(const std::string& configStr);
    // Every "postcard_" value of one fetch, merged.
    void initActivityFromServer(const std::vector<std::string>& configStrs);

    // Activity id -> activity, in the order of creation.
    const ActivityMap& getActivityMap() const { return _activityMap; }
    ActivityBase* findActivity(int id) const;
    // Adds an activity made elsewhere (developer panel, tests) without asking for its content;
    // false when its id is known already.
    bool addActivity(std::shared_ptr<ActivityBase> activity);

    ActivityBase* getOpenActivity() const;
    // The activity whose start popup is due: the open one, if its popup was never shown.
    ActivityBase* dueStartPopup() const;
    // The first ended activity, if its end popup was never shown (later ones are not looked at).
    ActivityBase* dueEndPopup() const;
    // The home page's activity part opens the due popup and then marks it shown
    // (finishShowStartView / finishShowEndView).

    // The completed cards, oldest first: {"key": "{name}_{card from 1}", "time": "dd/MM/yyyy"}.
    const Json& getFinishPostCard();
    void saveFinishPostCard(const std::string& key);

    // Seconds until the next download retry is asked for (0 when none waits).
    float pendingRetrySeconds() const { return _retryTimer.active() ? _retryDelay : 0.f; }

private:
    friend class Singleton<ActivityManager>;
    ActivityManager() = default;
    void initActivity();
    void downloadActivityRes();
    void onDownloadEnd(bool succeeded, const std::string& error);
    void removeExpireActivity(const Json& oldConfig, const Json& newConfig);

    ActivityMap _activityMap;
    Json _activityConfig;
    std::optional<Json> _finishedPostCard;
    TimerHandle _retryTimer;
    float _retryDelay = downloadRetrySeconds;
    // Download answers and retries that outlive this manager (a new app context) find it gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace sl
