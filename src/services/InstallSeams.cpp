#include "services/InstallSeams.h"

#include <memory>

#include "modes/game/GameController.h"
#include "modes/game/GameHooks.h"
#include "modes/result/ResultComponents.h"
#include "foundation/text/LocaleManager.h"
#include "foundation/text/TableLevel.h"
#include "foundation/ui/dialogs/ConfirmController.h"
#include "modes/endless/EndlessPopups.h"
#include "modes/settings/SettingPopups.h"
#include "modes/statistics/StatisticsController.h"
#include "platform/core/Clock.h"
#include "platform/scene/Scene.h"
#include "progress/activities/ActivityManager.h"
#include "progress/daily/DailyChallengeManager.h"
#include "progress/profile/ProfileManager.h"
#include "progress/seams/Seams.h"
#include "progress/statistics/StatisticsManager.h"
#include "services/ads/AdService.h"
#include "services/analytics/AnalyticsService.h"
#include "services/analytics/FirebaseManager.h"
#include "services/consent/ConsentService.h"
#include "services/social/SocialService.h"

namespace sl {

namespace {

ProfileManager& profile() { return ProfileManager::Instance(); }
StatisticsManager& statistics() { return StatisticsManager::Instance(); }

void installServiceSeams() {
    Seams::setAds(std::make_shared<AdService>());
    Seams::setAnalytics(std::make_shared<AnalyticsService>());
    Seams::setConsent(std::make_shared<ConsentService>());
    Seams::setSocial(std::make_shared<SocialService>());
    Seams::setStore(std::make_shared<StoreService>());
    TableLevel::setDifficultGroupProvider(
        [] { return ABTestManager::Instance().getGroup(ABTestManager::ABTestGroup::test_difficult); });
}

// What the board's modes record of a game.
void installProgressHooks(GameHooks& g) {
    g.curLevel = [] { return profile().getCurLevel(); };
    g.addCurLevel = [] { profile().addCurLevel(); };
    g.addLevelByDifficult = [](int d) { return profile().addLevelByDifficult(d); };
    g.endlessStage = [] { return profile().getEndlessStage(); };
    g.endlessScore = [] { return profile().getEndlessScore(); };

    g.classicLevelEnter = [](int d) { statistics().classicLevelEnter(d); };
    g.classicLevelComplete = [](int d, int seconds) { statistics().classicLevelComplete(d, seconds); };
    g.dailyLevelEnter = [] { statistics().dailyLevelEnter(); };
    g.dailyLevelComplete = [](bool mistake, int seconds) { statistics().dailyLevelComplete(mistake, seconds); };
    g.clearDailyStreak = [] { statistics().clearDailyStreak(); };
    g.addStartLevels = [](int type) { statistics().addStartLevels(type); };
    g.addCompleteLevels = [] { statistics().addCompleteLevels(); };
    g.startLevelsByType = [](int type) { return statistics().getStartLevelsByType(type); };

    g.setDailyFinish = [](const std::string& dayKey, int64_t dateTime) {
        DailyChallengeManager::Instance().setDailyFinish(dayKey, Clock::localTime(dateTime));
    };
    g.finishPostCardLevel = [](int id, int page, int level) {
        if (ActivityBase* a = ActivityManager::Instance().getOpenActivity(); a && a->getActivityId() == id)
            a->finishLevel(page, level);
    };
}

void installScreenHooks(GameHooks& g) {
    g.refreshStatisticsTab = [] {
        if (!Scene::hasCurrent()) return;
        for (StatisticsController* tab : Scene::current().findObjectsOfType<StatisticsController>(true))
            tab->refreshUI();
    };
    g.openSettings = [] { SettingController::createAndPopup(nullptr); };
    g.openEndlessContinue = [](std::function<void(bool)> answer) {
        EndlessContinueController::createAndPopup(std::move(answer));
    };
    g.confirmNewEndless = [](std::function<void(bool)> answer) {
        ConfirmController::createAndPopup(LocaleManager::L(EnumTextKey::endless_confirm),
                                          LocaleManager::L(EnumTextKey::common_yes),
                                          LocaleManager::L(EnumTextKey::common_no), std::move(answer));
    };
    g.checkActivityPopStart = [](GameController& gc) { return ActivityManager::Instance().checkActivityPopStart(&gc); };
    g.checkActivityPopEnd = [] { ActivityManager::Instance().checkActivityPopEnd(); };
    g.openEndlessDes = [] { EndlessDesController::createAndPopup(); };
    g.openBoardSettings = [](GameHooks::Action onClose) { SettingController::createAndPopup(std::move(onClose)); };
    g.openThemeTip = [] { ChangeThemeTipController::createAndPopup({}); };
    // The daily tab and card, the trophies and the activity cards keep their least behaviour
    // until their screens exist.
    installResultScreenHooks();
}

} // namespace

void installSeams() {
    installServiceSeams();
    GameHooks& g = GameHooks::get();
    installProgressHooks(g);
    installScreenHooks(g);
}

} // namespace sl
