#pragma once
// The home page's parts whose screens come later: the daily tab and its card, the trophies,
// and the post-card activities' cards and popups. The main screen and the result screens reach
// them here. Until a screen installs itself (or a test installs a recorder), the base class
// answers with the least: nothing shown, no position, the activity manager's own answer.
#include <memory>
#include <optional>

#include "foundation/core/Singleton.h"
#include "foundation/look/SpriteRef.h"
#include "platform/core/Math.h"

namespace sl {

class GameController;
class Node;

class IHomeParts {
public:
    virtual ~IHomeParts() = default;

    // --- the daily tab and its card on the home tab ---
    virtual void initDailyTab(GameController&) {}      // DailyChallengeController.init
    virtual void initDailyHomeItem(GameController&) {} // DailyChallengeHomeItem.init
    virtual void openTrophies();                        // DailyChallengeAchievementController
    virtual void hideDailySelectItem();                 // DailyChallengeController.hideSelectItem
    // World position of the daily tab's selected day cell; none keeps the coin where it rose to.
    virtual std::optional<Vec3> dailySelectedDayPosition() { return std::nullopt; }

    // --- post-card activities ---
    // The activity's own popups when the home page goes idle; true when one showed.
    virtual bool checkActivityPopStart(GameController& gc);
    virtual void checkActivityPopEnd();
    // ActivityHomeItem.createHomeItem + init; the card's node, or null when its resources are missing.
    virtual Node* createActivityHomeItem(int /*activityId*/, Node* /*content*/, GameController&) { return nullptr; }
    // The open activity's sprite "background", or an empty one.
    virtual SpriteRef postCardBackground() { return {}; }
};

// Holds the installed parts; a null installation (or reset) brings the least behaviour back.
class HomeParts : public Singleton<HomeParts> {
public:
    static IHomeParts& get();
    static void set(std::shared_ptr<IHomeParts> parts) { Instance()._parts = std::move(parts); }
    static void reset() { Release(); }

private:
    friend class Singleton<HomeParts>;
    HomeParts() = default;
    std::shared_ptr<IHomeParts> _parts;
};

} // namespace sl
