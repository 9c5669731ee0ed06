#pragma once
// Post-card activities, as far as the main screen and the board reach them so far: no activity
// is configured yet, so none is open, none has ended and no popup is due. The configuration
// model, progress records and packs come with the activities themselves.
#include <map>
#include <memory>
#include <string>

#include "foundation/core/Singleton.h"

namespace sl {

class GameController;
class Sprite;

class ActivityBase {
public:
    ActivityBase(std::string activityName, int activityId) : _activityName(std::move(activityName)), _activityId(activityId) {}
    const std::string& getActivityName() const { return _activityName; }
    int getActivityId() const { return _activityId; }
    // Without a progress record nothing is recorded.
    void finishLevel(int page, int levelIndex);
    // No activity atlas is loaded yet: none.
    std::shared_ptr<Sprite> getSpriteByName(const std::string& name) const;

private:
    std::string _activityName;
    int _activityId;
};

class ActivityManager : public Singleton<ActivityManager> {
public:
    void initActivityFromLocal();
    ActivityBase* getOpenActivity() const { return nullptr; }
    bool checkActivityPopStart(GameController* gameController) { return false; }
    bool checkActivityPopEnd() { return false; }

private:
    friend class Singleton<ActivityManager>;
    ActivityManager() = default;
};

} // namespace sl
