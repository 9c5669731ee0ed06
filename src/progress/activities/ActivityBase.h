#pragma once
// ActivityBase: one post-card activity as its configuration describes it (a time window, the
// cards with their grids of level difficulties and their rewards) with its progress record,
// and the questions the screens ask of it. It holds data and answers; the screens that show
// it live above, behind the home page's activity part.
//
// An event is checked before it becomes an activity: a name of 1 to 64 letters, digits or "_"
// (it names packs, atlases and settings keys), cards of 1 to 12 rows each as long as there are
// rows with difficulties 1 to 4, a reward of 0 to 100 hints, and a start before the end.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/look/SpriteRef.h"
#include "platform/core/Json.h"
#include "progress/activities/ActivityData.h"

namespace sl {

class SpriteAtlas;

class ActivityBase {
public:
    static constexpr const char* activityResPath = "Activity";
    static constexpr const char* packAtlasName = "activityAtlas";
    static constexpr int maxGridSize = 12;
    static constexpr int maxReward = 100;
    static constexpr size_t maxNameLength = 64;

    virtual ~ActivityBase() = default;

    // Null (with the reason in `why`) when the event fails its checks.
    static std::shared_ptr<ActivityBase> createActivity(const Json& activityConfig, std::string* why = nullptr);
    // Empty when the event may become an activity, else why not.
    static std::string checkEvent(const Json& activityConfig);
    void initFromJson(const Json& activityConfig);
    // Reads the stored record, or makes and stores one when now lies within the window.
    void initActivityData();
    void saveToLocal() const;

    // --- names and paths ---
    const std::string& getActivityName() const { return _activityName; }
    std::string getActivityShowName() const;
    int getActivityId() const { return _activityId; }
    int getActivityType() const { return _activityType; }
    const Json& getPostCards() const { return _postCards; }
    int getPageCount() const { return static_cast<int>(_postCards.size()); }
    int64_t getStartTime() const { return _startTime; }
    int64_t getEndTime() const { return _endTime; }
    // "Activity/" + lower-case(eventName + ".ab")
    virtual std::string getResPath() const;
    virtual std::string getDownloadGroup() const { return activityResPath; }
    const std::string& getUIPrefabPath() const { return _uiPrefabPath; }
    const std::string& getUnlockPrefabPath() const { return _unlockPrefabPath; }
    const std::string& getCompletePrefabPath() const { return _completePrefabPath; }
    const std::string& getDesPrefabPath() const { return _desPrefabPath; }
    const std::string& getStartPrefabPath() const { return _startPrefabPath; }
    const std::string& getEndPrefabPath() const { return _endPrefabPath; }
    bool isResExist() const;
    // The sprite of that name in the activity's atlas, or an empty one.
    SpriteRef getSpriteByName(const std::string& name) const;
    // Makes the activity's atlas the one its pack's layouts name ("activityAtlas"); null without.
    std::shared_ptr<SpriteAtlas> bindAtlas() const;

    // --- time ---
    int64_t getLeftTime() const;
    // "Finished" once the end has passed, else the time left in letters.
    virtual std::string getLeftTimeInStr() const;

    // --- state ---
    bool needDownload() const;
    virtual bool isOpen() const;
    bool isActivityEnd() const;
    bool isFinishAllPage() const;

    // --- pages ---
    // n × n for a card of n rows; 0 for a page that does not exist.
    int getTotalLevelByPage(int page) const;
    // The distinct levels of the card completed on the page.
    int getFinishLevelByPage(int page) const;
    std::vector<int> getFinishLevelMapByPage(int page) const;
    bool isPageUnlock(int page) const;
    bool isPageFinish(int page) const;
    bool isPageRewarded(int page) const;
    int getUnlockItemCount(int page) const;
    // The difficulty of a card's level, 0 outside the card.
    int getLevelDifficulty(int page, int levelIndex) const;
    int getGridSize(int page) const;

    // --- progress ---
    // Records a won level. The level that completes its card grants the card's hints (reason
    // "post_card", "{name}_{page + 1}") and enters the card among the completed cards, once:
    // the record keeps the card as rewarded. True when this call completed the card.
    bool finishLevel(int page, int levelIndex);
    void finishShowStartView();
    void finishShowEndView();
    void finishShowInfo();
    // Every card's levels but its last are completed (developer panel).
    void debugFinishLevel();
    ActivityData* getActivityData() { return _activityData ? &*_activityData : nullptr; }
    const ActivityData* getActivityData() const { return _activityData ? &*_activityData : nullptr; }
    std::string dataKey() const;

private:
    bool inWindow() const;
    bool hasUnfinishedPage() const;
    const Json& card(int page) const;

    std::string _activityName;
    int64_t _startTime = 0, _endTime = 0;
    int _activityId = 0;
    int _activityType = 0;
    int _appVersion = 0;
    Json _postCards = Json::array();
    std::string _uiPrefabPath, _unlockPrefabPath, _completePrefabPath, _desPrefabPath, _startPrefabPath,
        _endPrefabPath;
    std::optional<ActivityData> _activityData;
};

} // namespace sl
