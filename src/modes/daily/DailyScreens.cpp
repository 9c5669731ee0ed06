/*
 * Stands between the home page and the daily screens: a call that needs the calendar or the home
 * card finds it through the game controller, passes the request on, and does nothing when it is
 * absent. The calendar's layout is built by whichever call needs it first and its node is kept,
 * while the card is looked up anew each time.
 */
#include "modes/daily/DailyScreens.h"

#include "foundation/content/ResManager.h"
#include "foundation/ui/UILayoutBridge.h"
#include "modes/daily/DailyChallengeAchievementController.h"
#include "modes/daily/DailyChallengeController.h"
#include "modes/daily/DailyChallengeHomeItem.h"
#include "modes/game/GameController.h"
#include "platform/core/Log.h"
#include "progress/seams/Seams.h"

namespace sl {

DailyScreens::DailyScreens(GameController* gameController) : _gameController(gameController) {}

std::shared_ptr<DailyScreens> DailyScreens::install(GameController* gameController) {
    auto part = std::make_shared<DailyScreens>(gameController);
    Seams::setDailyPart(part);
    return part;
}

DailyChallengeController* DailyScreens::calendar() {
    if (!_tabTried && _gameController) {
        // Set before the attempt, so a missing host or a layout that fails to build is not tried
        // again at every later call.
        _tabTried = true;
        if (Node* host = _gameController->dailyChallengeController.get()) {
            // The calendar brings its own title; the host's placeholders go.
            for (const char* placeholder : {"Title", "ComingSoon"})
                if (Node* n = host->find(placeholder)) n->setActive(false);
            // This text stands when the asset is not found; instantiateLayout gets its address so
            // that it can give its own reason instead.
            std::string why = "no layout DailyChallengeTab in pack DailyChallenge";
            ResAssetPtr asset = ResManager::Instance().LoadScenePrefab("DailyChallenge", "DailyChallengeTab");
            Node* tab = asset ? instantiateLayout(*asset, host, &why) : nullptr;
            if (tab) _tab = Ref<Node>(tab);
            else Log::error("[App] the daily tab is missing: " + why);
        }
    }
    return _tab ? _tab->getComponent<DailyChallengeController>() : nullptr;
}

DailyChallengeHomeItem* DailyScreens::homeItem() {
    Node* card = _gameController ? _gameController->dailyChallengeHomeItem.get() : nullptr;
    return card ? card->getComponent<DailyChallengeHomeItem>() : nullptr;
}

void DailyScreens::initDailyTab() {
    if (DailyChallengeController* c = calendar()) c->init(_gameController.get());
}

void DailyScreens::initDailyHomeItem() {
    if (DailyChallengeHomeItem* card = homeItem()) card->init(_gameController.get());
}

void DailyScreens::openTrophies() { DailyChallengeAchievementController::createAndPopup(); }

void DailyScreens::hideDailySelectItem() {
    if (DailyChallengeController* c = calendar()) c->hideSelectItem();
}

// Empty when there is no calendar or no day is selected in it. Asking can itself build the
// calendar, as calendar() does so on first need.
std::optional<Vec3> DailyScreens::dailySelectedDayPosition() {
    DailyChallengeController* c = calendar();
    if (!c || !c->selectDayItem()) return std::nullopt;
    return c->getSelectItemPos();
}

} // namespace sl
