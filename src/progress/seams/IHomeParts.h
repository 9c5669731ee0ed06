#pragma once
// The home page's parts whose screens come later, as the main screen and the result screens
// reach them. Each is installed by its own screens (which know the main screen they sit on);
// until then Seams answers with the least: nothing shown, no position, the activity manager's
// own answer.
#include <optional>

#include "foundation/look/SpriteRef.h"
#include "platform/core/Math.h"

namespace sl {

class Node;

// The daily challenge's tab and its card on the home tab, and the trophies.
class IDailyPart {
public:
    virtual ~IDailyPart() = default;

    virtual void initDailyTab() = 0;      // DailyChallengeController.init
    virtual void initDailyHomeItem() = 0; // DailyChallengeHomeItem.init
    virtual void openTrophies() = 0;      // DailyChallengeAchievementController
    virtual void hideDailySelectItem() = 0; // DailyChallengeController.hideSelectItem
    // World position of the daily tab's selected day cell; none keeps the coin where it rose to.
    virtual std::optional<Vec3> dailySelectedDayPosition() = 0;
};

// The post-card activities' card on the home tab and their popups.
class IActivityPart {
public:
    virtual ~IActivityPart() = default;

    // The activity's own popups when the home page goes idle; true when one showed.
    virtual bool checkActivityPopStart() = 0;
    virtual void checkActivityPopEnd() = 0;
    // ActivityHomeItem.createHomeItem + init; the card's node, or null when its resources are missing.
    virtual Node* createActivityHomeItem(int activityId, Node* content) = 0;
    // The open activity's sprite "background", or an empty one.
    virtual SpriteRef postCardBackground() = 0;
};

} // namespace sl
