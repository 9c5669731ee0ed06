#include "modes/game/GameHooks.h"

#include "board/MathController.h"
#include "foundation/content/ResManager.h"
#include "foundation/core/UtilNotifications.h"
#include "foundation/look/AudioManager.h"
#include "modes/game/GameController.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"

namespace sl {

namespace {

GameHooks::Action logOnly(std::string line) {
    return [line = std::move(line)] { Log::info(line); };
}

GameHooks defaults() {
    GameHooks h;
    h.initProfile = logOnly("[GameController] profile: nothing stored to read");
    h.initStatistics = logOnly("[GameController] statistics: nothing stored to read");
    h.initActivities = logOnly("[GameController] activities: none configured");
    h.initAudio = [] { AudioManager::Instance().init(); };
    h.initConsent = [](GameHooks::Action done) {
        if (done) done();
    };
    h.checkTracking = [](GameHooks::Action done) {
        if (done) done();
    };
    h.initSocial = [](std::function<void(int)> done) {
        if (done) done(1);
    };
    h.initAnalytics = logOnly("[GameController] analytics: recorded locally");
    h.initResources = [] { ResManager::Instance().init(); };
    h.initLocalNotification = [] { UtilNotifications::initLocalNotification(); };
    h.initAds = logOnly("[AdManager] init");
    h.checkRetentionEvent = logOnly("[LogManager] checkRetentionEvent");

    h.removeAdFlag = [] { return false; };
    h.curLevel = [] { return 0; };
    h.addCurLevel = [] {};
    h.addLevelByDifficult = [](int) { return 0; };
    h.endlessStage = [] { return 0; };
    h.endlessScore = [] { return 0; };
    h.endlessNewGame = [] {};

    h.classicLevelEnter = [](int) {};
    h.classicLevelComplete = [](int, int) {};
    h.dailyLevelEnter = [] {};
    h.dailyLevelComplete = [](bool, int) {};
    h.clearDailyStreak = [] {};
    h.addStartLevels = [](int) {};
    h.addCompleteLevels = [] {};
    h.startLevelsByType = [](int) { return 0; };

    h.checkShowInterstitial = [](GameHooks::Action callback, const std::string& placement, bool) {
        Log::info("[Inter Ad] " + placement + ": none shown");
        if (callback) callback();
    };
    h.setNoAds = [](bool) {};
    h.showBanner = [] {};
    h.hideBanner = [] {};
    h.showInterstitialFromBackGround = [] {};

    h.logLevelEnter = [](const std::string& id, int d, int type, const std::string& enter, int s,
                         const board::MathInfo&) {
        Log::info(format("[LogManager] level_enter id={0} difficult={1} type={2} enter={3} time={4}", id, d, type,
                         enter, s));
    };
    h.logLevelComplete = [](const std::string& id, int type, int s, int d, int dl, int hints,
                            const board::MathInfo&) {
        Log::info(format("[LogManager] level_complete id={0} type={1} time={2} difficult={3} level={4} hints={5}",
                         id, type, s, d, dl, hints));
    };
    h.logDailyChallengeEnter = [](const std::string& key, int d, const std::string& enter, int s,
                                  const board::MathInfo&) {
        Log::info(format("[LogManager] daily_challenge_enter {0} difficult={1} enter={2} time={3}", key, d, enter, s));
    };
    h.logPostCardPlay = [](int id, int page, int level, int d, bool isNew, int s, const board::MathInfo&) {
        Log::info(format("[LogManager] post_card_play {0}_{1}_{2} difficult={3} new={4} time={5}", id, page, level, d,
                         isNew ? 1 : 0, s));
    };
    h.logPostCardWin = [](int id, int page, int level, int d, int s) {
        Log::info(format("[LogManager] post_card_win {0}_{1}_{2} difficult={3} time={4}", id, page, level, d, s));
    };
    h.logEndlessEnter = [](int stage, int score, int d, bool isNew, int s, const board::MathInfo&) {
        Log::info(format("[LogManager] endless_enter stage={0} score={1} difficult={2} new={3} time={4}", stage,
                         score, d, isNew ? 1 : 0, s));
    };

    h.initDailyTab = [](GameController&) {};
    h.initDailyHomeItem = [](GameController&) {};
    h.refreshStatisticsTab = [] {};
    h.openSettings = logOnly("[GameController] settings are not available yet");
    h.openTrophies = logOnly("[GameController] trophies are not available yet");
    h.openEndlessContinue = [](std::function<void(bool)> answer) {
        if (answer) answer(true);
    };
    h.confirmNewEndless = [](std::function<void(bool)> answer) {
        if (answer) answer(true);
    };

    h.checkActivityPopStart = [](GameController&) { return false; };
    h.checkActivityPopEnd = [] {};
    h.openActivityId = [] { return std::optional<int>(); };
    h.createActivityHomeItem = [](int, Node*, GameController&) -> Node* { return nullptr; };
    h.finishPostCardLevel = [](int, int, int) {};

    h.setDailyFinish = [](const std::string& key, int64_t) { Log::info("[DailyChallenge] finished " + key); };

    // Without the result screens the least that keeps play going: the next classic board at
    // once, and home after the other modes.
    h.openLevelComplete = [](GameController*, MathController& board, int, int) {
        Log::info("[LevelComplete] next board");
        board.clearView();
        board.restartNewGame();
    };
    h.openDailyComplete = [](GameController* gc, MathController&, int64_t, int, int) {
        if (gc) {
            gc->hideMergeMain();
            gc->onClickDailyChallenge();
        }
    };
    h.openPostCardComplete = [](GameController* gc, MathController&, int, int) {
        if (gc) gc->onHome();
    };
    h.openFailed = [](int, std::function<void(bool)> answer) {
        if (answer) answer(false);
    };
    h.openEndlessDes = [] {};
    h.openBoardSettings = [](GameHooks::Action onClose) {
        if (onClose) onClose();
    };
    h.openThemeTip = [] {};
    h.openShare = [](GameHooks::Action onClose) {
        if (onClose) onClose();
    };
    return h;
}

} // namespace

GameHooks& GameHooks::get() {
    static GameHooks hooks = defaults();
    return hooks;
}

void GameHooks::reset() { get() = defaults(); }

} // namespace sl
