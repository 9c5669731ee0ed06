#pragma once
// Post-card activities: the configuration (remote configuration "postcard_" keys, stored under
// "activityConfig") turned into activities, and their content asked of the downloader. Progress
// records, the open and ended states and the screens come with the activity screens; until then
// no activity is open, none has ended and no popup is due.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/core/Singleton.h"
#include "platform/core/Json.h"

namespace sl {

class Sprite;

class ActivityBase {
public:
    static constexpr const char* activityResPath = "Activity";

    ActivityBase(std::string activityName, int activityId) : _activityName(std::move(activityName)), _activityId(activityId) {}
    // Null when the configuration is not an object.
    static std::shared_ptr<ActivityBase> createActivity(const Json& activityConfig);
    void initFromJson(const Json& activityConfig);

    const std::string& getActivityName() const { return _activityName; }
    int getActivityId() const { return _activityId; }
    const Json& getPostCards() const { return _postCards; }
    int64_t getStartTime() const { return _startTime; }
    int64_t getEndTime() const { return _endTime; }
    // "Activity/" + lower-case(eventName + ".ab")
    std::string getResPath() const;
    std::string getDownloadGroup() const { return activityResPath; }
    bool isResExist() const;
    // Offered at most for this app's version and within its window (both ends included).
    bool needDownload() const;

    // Without a progress record nothing is recorded.
    void finishLevel(int page, int levelIndex);
    // No activity atlas is loaded yet: none.
    std::shared_ptr<Sprite> getSpriteByName(const std::string& name) const;

private:
    std::string _activityName;
    int _activityId;
    int _activityType = 0;
    int _appVersion = 0;
    int64_t _startTime = 0, _endTime = 0;
    Json _postCards = Json::array();
};

class ActivityManager : public Singleton<ActivityManager> {
public:
    using ActivityMap = std::vector<std::pair<int, std::shared_ptr<ActivityBase>>>;

    static constexpr float downloadRetrySeconds = 5.f;

    void initActivityFromLocal();
    void initActivityFromServer(const std::string& configStr);
    // Activity id -> activity, in the order of creation.
    const ActivityMap& getActivityMap() const { return _activityMap; }
    ActivityBase* findActivity(int id) const;
    // Adds an activity made elsewhere (developer panel, tests) without asking for its content;
    // false when its id is known already.
    bool addActivity(std::shared_ptr<ActivityBase> activity);

    ActivityBase* getOpenActivity() const { return nullptr; }
    // The start and end popups belong to the activity screens (the home page's activity part):
    // none is due yet.
    bool checkActivityPopStart() { return false; }
    bool checkActivityPopEnd() { return false; }

private:
    friend class Singleton<ActivityManager>;
    ActivityManager() = default;
    void initActivity();
    void downloadActivityRes();
    void removeExpireActivity(const Json& oldConfig, const Json& newConfig);

    ActivityMap _activityMap;
    Json _activityConfig;
};

} // namespace sl
