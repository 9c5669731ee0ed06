/*
 * Fills the hook tables of the profile, the main game, the board and the result screens with small
 * lambdas that forward to the managers. installServiceHooks is the one entry point: it passes a
 * single GameHooks object through the start-up, progress, ad, analytics and screen installers,
 * while the profile, board and result installers fetch their own tables. The managers are looked
 * up when a hook is called, not when it is installed. Reward videos from the board and from the
 * result screens share one helper, which answers a refused request itself.
 */
#include "services/ServiceHooks.h"

#include "board/BoardHooks.h"
#include "foundation/text/LocaleManager.h"
#include "foundation/text/TableLevel.h"
#include "foundation/ui/UIManager.h"
#include "foundation/ui/dialogs/ConfirmController.h"
#include "modes/endless/EndlessPopups.h"
#include "modes/game/GameController.h"
#include "modes/game/GameHooks.h"
#include "modes/result/ResultComponents.h"
#include "modes/result/ResultHooks.h"
#include "modes/settings/SettingPopups.h"
#include "modes/statistics/StatisticsController.h"
#include "platform/core/Clock.h"
#include "platform/scene/Scene.h"
#include "progress/activities/ActivityManager.h"
#include "progress/daily/DailyChallengeManager.h"
#include "progress/profile/ProfileManager.h"
#include "progress/statistics/StatisticsManager.h"
#include "services/ads/AdManager.h"
#include "services/ads/AdPlaceholderController.h"
#include "services/analytics/FirebaseManager.h"
#include "services/analytics/LogManager.h"
#include "services/consent/GdprManager.h"
#include "services/social/FacebookManager.h"
#include "services/social/SharePopups.h"

namespace sl {

namespace {

// These accessors fetch the instance at each call, so the lambdas need no captures and none of
// them holds a reference to a manager between calls.
ProfileManager& profile() { return ProfileManager::Instance(); }
StatisticsManager& statistics() { return StatisticsManager::Instance(); }
AdManager& ads() { return AdManager::Instance(); }
LogManager& logs() { return LogManager::Instance(); }

void installProfileHooks() {
    auto& hooks = ProfileHooks::get();
    hooks.logCustomEvent = [](const std::string& name) { logs().logCustomEvent(name); };
    hooks.logItemChange = [](const std::string& type, const std::string& reason, int left, int change,
                             const std::string& param) { logs().logItemChange(type, reason, left, change, param); };
    // Only the question is stored, not the group: a group that changes after this point is seen
    // the next time the provider is called.
    TableLevel::setDifficultGroupProvider(
        [] { return ABTestManager::Instance().getGroup(ABTestManager::ABTestGroup::test_difficult); });
}

void installStartUpHooks(GameHooks& g) {
    // The assignments only say what each start-up step does. The order in which the steps run is
    // up to the caller of the hooks, not to the order of the lines here.
    g.initProfile = [] { profile().initDataFromLocal(); };
    g.initStatistics = [] { statistics().init(); };
    g.initActivities = [] { ActivityManager::Instance().initActivityFromLocal(); };
    // initAudio, initResources and initLocalNotification keep the board's defaults, which
    // already call the foundation's managers.
    g.initConsent = [](GameHooks::Action done) { GdprManager::Instance().Init(std::move(done)); };
    // The done callback is handed on and not run here, so the manager decides when the caller
    // hears back and, for the social step, with which number.
    g.checkTracking = [](GameHooks::Action done) { ATTrackingCheck::CheckATT(done); };
    g.initSocial = [](std::function<void(int)> done) { FacebookManager::Instance().initFacebookSDK(done); };
    g.initAnalytics = [] { FirebaseManager::Instance().Init(); };
    g.initAds = [] { ads().init(); };
    g.checkRetentionEvent = [] { logs().checkRetentionEvent(); };
}

void installProgressHooks(GameHooks& g) {
    g.removeAdFlag = [] { return profile().getRemoveAdFlag(); };
    g.curLevel = [] { return profile().getCurLevel(); };
    g.addCurLevel = [] { profile().addCurLevel(); };
    g.addLevelByDifficult = [](int d) { return profile().addLevelByDifficult(d); };
    g.endlessStage = [] { return profile().getEndlessStage(); };
    g.endlessScore = [] { return profile().getEndlessScore(); };
    g.endlessNewGame = [] { profile().endlessNewGame(); };

    g.classicLevelEnter = [](int d) { statistics().classicLevelEnter(d); };
    g.classicLevelComplete = [](int d, int seconds) { statistics().classicLevelComplete(d, seconds); };
    g.dailyLevelEnter = [] { statistics().dailyLevelEnter(); };
    g.dailyLevelComplete = [](bool mistake, int seconds) { statistics().dailyLevelComplete(mistake, seconds); };
    g.clearDailyStreak = [] { statistics().clearDailyStreak(); };
    g.addStartLevels = [](int type) { statistics().addStartLevels(type); };
    g.addCompleteLevels = [] { statistics().addCompleteLevels(); };
    g.startLevelsByType = [](int type) { return statistics().getStartLevelsByType(type); };

    // The hook carries the time as an integer. Clock::localTime converts it to the form the
    // manager takes, while dayKey goes through unchanged.
    g.setDailyFinish = [](const std::string& dayKey, int64_t dateTime) {
        DailyChallengeManager::Instance().setDailyFinish(dayKey, Clock::localTime(dateTime));
    };
}

void installAdHooks(GameHooks& g) {
    // The manager runs the callback before it returns, so callers must be ready for it to fire
    // inside this call.
    g.checkShowInterstitial = [](GameHooks::Action callback, const std::string& placement, bool ignoreInterval) {
        ads().checkShowInterstitial(callback, placement, ignoreInterval);
    };
    g.setNoAds = [](bool noAds) { ads().setNoAdFlag(noAds); };
    g.showBanner = [] { ads().showBanner(); };
    g.hideBanner = [] { ads().hideBanner(); };
    g.showInterstitialFromBackGround = [] { ads().showInterstitialFromBackGround(); };
}

void installAnalyticsHooks(GameHooks& g) {
    // The reporters take the statistics by address. The reference comes from the caller and is
    // only sure to be valid during the call, so a reporter must not keep the pointer.
    g.logLevelEnter = [](const std::string& id, int d, int type, const std::string& enter, int seconds,
                         const board::MathInfo& info) { logs().logLevelEnter(id, d, type, enter, seconds, &info); };
    // The argument order differs from logLevelEnter: type and seconds come before the difficulty
    // here. The numbers are all plain ints, so a swapped pair would still compile.
    g.logLevelComplete = [](const std::string& id, int type, int seconds, int d, int level, int hints,
                            const board::MathInfo& info) {
        logs().logLevelComplete(id, type, seconds, d, level, hints, &info);
    };
    g.logDailyChallengeEnter = [](const std::string& key, int d, const std::string& enter, int seconds,
                                  const board::MathInfo& info) {
        logs().logDailyChallengeEnter(key, d, enter, seconds, &info);
    };
    // The reporter takes the new-game flag as a number, so true is sent as 1 and false as 0.
    g.logPostCardPlay = [](int id, int page, int level, int d, bool isNew, int seconds, const board::MathInfo& info) {
        logs().logPostCardPlay(id, page, level, d, isNew ? 1 : 0, seconds, &info);
    };
    g.logPostCardWin = [](int id, int page, int level, int d, int seconds) {
        logs().logPostCardWin(id, page, level, d, seconds);
    };
    // logEndlessEnter keeps its log line until the endless reporter exists.
}

void installScreenHooks(GameHooks& g) {
    g.refreshStatisticsTab = [] {
        // With no scene in place there is no tab to refresh, and Scene::current must not be asked
        // for one.
        if (!Scene::hasCurrent()) return;
        for (StatisticsController* tab : Scene::current().findObjectsOfType<StatisticsController>(true))
            tab->refreshUI();
    };
    g.openSettings = [] { SettingController::createAndPopup(nullptr); };
    g.openEndlessContinue = [](std::function<void(bool)> answer) {
        EndlessContinueController::createAndPopup(std::move(answer));
    };
    g.confirmNewEndless = [](std::function<void(bool)> answer) {
        // The texts are looked up as the popup opens, so they follow the language in force at that
        // moment and not the one at installation.
        ConfirmController::createAndPopup(LocaleManager::L(EnumTextKey::endless_confirm),
                                          LocaleManager::L(EnumTextKey::common_yes),
                                          LocaleManager::L(EnumTextKey::common_no), std::move(answer));
    };
    g.checkActivityPopStart = [](GameController& gc) { return ActivityManager::Instance().checkActivityPopStart(&gc); };
    g.checkActivityPopEnd = [] { ActivityManager::Instance().checkActivityPopEnd(); };
    g.openActivityId = [] {
        const ActivityBase* a = ActivityManager::Instance().getOpenActivity();
        // An empty optional means that no activity is open, which keeps that case apart from every
        // real id, 0 included.
        return a ? std::optional<int>(a->getActivityId()) : std::nullopt;
    };
    g.finishPostCardLevel = [](int id, int page, int level) {
        // The level counts only for the activity it was played in. If none is open, or another one
        // has opened since, the ids do not match and the call does nothing.
        if (ActivityBase* a = ActivityManager::Instance().getOpenActivity(); a && a->getActivityId() == id)
            a->finishLevel(page, level);
    };
    g.openEndlessDes = [] { EndlessDesController::createAndPopup(); };
    // Opens the same popup as openSettings, but with a close callback in place of null.
    g.openBoardSettings = [](GameHooks::Action onClose) { SettingController::createAndPopup(std::move(onClose)); };
    g.openThemeTip = [] { ChangeThemeTipController::createAndPopup({}); };
    g.openShare = [](GameHooks::Action onClose) { ShareController::createAndPopup({}, false, std::move(onClose)); };
    // The daily tab and card, the trophies and the activity cards keep their least behaviour
    // until their screens exist; the result screens are wired with the board's result hooks.
}

// A video that cannot be shown answers "not watched" at once, so that no caller waits for ever.
void showRewardVideo(int reward, std::function<void(bool)> done, const std::string& placement) {
    // Both the lambda given to the manager and the refusal branch below need the answer. Moving it
    // into the lambda alone would leave the branch with an empty function, so the two share one
    // object.
    auto answer = std::make_shared<std::function<void(bool)>>(std::move(done));
    const bool shown = ads().showRewardVideo(static_cast<AdManager::RewardAdType>(reward),
                                             [answer](bool watched) {
                                                 if (*answer) (*answer)(watched);
                                             },
                                             placement);
    // A refused request keeps no callback in the manager, so this is its only answer. A video that
    // was shown can answer twice, true when the reward is earned and then false when it closes, so
    // done must not take the later false as a loss of the reward.
    if (!shown && *answer) (*answer)(false);
}

void installResultHooks() {
    // Goes first, so that where it sets one of the hooks assigned below, the assignment here is
    // the one that stays.
    installResultScreenHooks();
    ResultHooks& r = ResultHooks::get();
    r.checkShowInterstitial = [](ResultHooks::Action callback, const std::string& placement, bool ignoreInterval) {
        ads().checkShowInterstitial(callback, placement, ignoreInterval);
    };
    r.isRVReady = [](int reward) { return ads().isRVReady(static_cast<AdManager::RewardAdType>(reward)); };
    // Goes through the helper and not straight to the manager, whose false return would otherwise
    // never reach done.
    r.showRewardVideo = [](int reward, std::function<void(bool)> done, const std::string& placement) {
        showRewardVideo(reward, std::move(done), placement);
    };
    // The three limits are read from the profile at each call and keep their order, so the caller
    // can rely on the index.
    r.rateUsThresholds = [] {
        return std::array<int, 3>{profile().rateUsShow1, profile().rateUsShow2, profile().rateUsShow3};
    };
    r.openRateUs = [] { RateusController::createAndPopup(nullptr); };
    r.openLikeUs = [] { LikeusController::createAndPopup(nullptr); };
}

void installBoardHooks() {
    BoardHooks& b = BoardHooks::get();
    // Classic wins so far pick the table level: the tables come first, generated boards after.
    b.levelByDifficult = [](int d) { return profile().getLevelByDifficult(d); };
    b.updateDailyProgress = [](const std::string& key, int progress) {
        DailyChallengeManager::Instance().updateDailyProgress(key, progress);
    };
    b.hintCount = [] { return profile().getHintCount(); };
    // Polled, not pushed: the answer is true for as long as an ad placeholder can be found among
    // the open popups, and turns false by itself once it is gone.
    b.clockHeld = [] { return UIManager::Instance()->FindUI<AdPlaceholderController>() != nullptr; };
    b.addHintCount = [](int count, const std::string& reason, const std::string& param) {
        profile().addHintCount(count, reason, param);
    };
    b.isRVReady = [](int reward) { return ads().isRVReady(static_cast<AdManager::RewardAdType>(reward)); };
    b.showRewardVideo = [](int reward, std::function<void(bool)> done, const std::string& placement) {
        showRewardVideo(reward, std::move(done), placement);
    };
    // The win, the mistakes, the retry question and the waiting popup are the board's mode's.
}

} // namespace

// The five installers that take g set different members of it, so their order among themselves
// does not matter.
void installServiceHooks() {
    installProfileHooks();
    GameHooks& g = GameHooks::get();
    installStartUpHooks(g);
    installProgressHooks(g);
    installAdHooks(g);
    installAnalyticsHooks(g);
    installScreenHooks(g);
    installBoardHooks();
    installResultHooks();
}

} // namespace sl
