/*
 * Builds the single process-wide table of callbacks through which game modes and the main screen
 * reach progress, ads, analytics and later screens. The first call to get() fills it with fallback
 * behaviour, and installers then overwrite single slots in place through the returned reference.
 * Fallbacks that take an answer or close callback run it before they return, so a caller must have
 * its state ready before it opens such a screen.
 */
#include "modes/game/GameHooks.h"

#include "board/MathController.h"
#include "modes/game/GameController.h"
#include "platform/core/Log.h"
#include "progress/seams/Seams.h"

namespace sl {

namespace {

GameHooks::Action logOnly(std::string line) {
    return [line = std::move(line)] { Log::info(line); };
}

// Every slot gets a callable here, because calling an empty std::function throws. A slot added to
// the struct needs its fallback here too.
GameHooks defaults() {
    GameHooks h;
    h.curLevel = [] { return 0; };
    h.addCurLevel = [] {};
    h.addLevelByDifficult = [](int) { return 0; };
    h.endlessStage = [] { return 0; };
    h.endlessScore = [] { return 0; };

    h.classicLevelEnter = [](int) {};
    h.classicLevelComplete = [](int, int) {};
    h.dailyLevelEnter = [] {};
    h.dailyLevelComplete = [](bool, int) {};
    h.clearDailyStreak = [] {};
    h.addStartLevels = [](int) {};
    h.addCompleteLevels = [] {};
    h.startLevelsByType = [](int) { return 0; };

    h.setDailyFinish = [](const std::string& key, int64_t) { Log::info("[DailyChallenge] finished " + key); };
    h.finishPostCardLevel = [](int, int, int) {};

    // The seam is looked up on each call, not when the table is built.
    h.showBanner = [] { Seams::ads().showBanner(); };
    h.hideBanner = [] { Seams::ads().hideBanner(); };
    h.logLevelEnter = [](const std::string& id, int d, int type, const std::string& enter, int s,
                         const board::MathInfo& info) {
        Seams::analytics().log(LevelEnterEvent{id, d, type, enter, s, info});
    };
    // The argument order differs from logLevelEnter: here type and seconds come before difficulty.
    // These are all plain ints, so a swapped pair would still compile and log wrong values.
    h.logLevelComplete = [](const std::string& id, int type, int s, int d, int dl, int hints,
                            const board::MathInfo& info) {
        Seams::analytics().log(LevelCompleteEvent{id, type, s, d, dl, hints, info});
    };
    h.logDailyChallengeEnter = [](const std::string& key, int d, const std::string& enter, int s,
                                  const board::MathInfo& info) {
        Seams::analytics().log(DailyChallengeEnterEvent{key, d, enter, s, info});
    };
    h.logPostCardPlay = [](int id, int page, int level, int d, bool isNew, int s, const board::MathInfo& info) {
        Seams::analytics().log(PostCardPlayEvent{id, page, level, d, isNew, s, info});
    };
    h.logPostCardWin = [](int id, int page, int level, int d, int s) {
        Seams::analytics().log(PostCardWinEvent{id, page, level, d, s});
    };
    h.logEndlessEnter = [](int stage, int score, int d, bool isNew, int s, const board::MathInfo& info) {
        Seams::analytics().log(EndlessEnterEvent{stage, score, d, isNew, s, info});
    };

    h.initDailyTab = [](GameController&) {};
    h.initDailyHomeItem = [](GameController&) {};
    h.refreshStatisticsTab = [] {};
    h.openSettings = logOnly("[GameController] settings are not available yet");
    h.openTrophies = logOnly("[GameController] trophies are not available yet");
    // True keeps the saved run going, so without the popup an endless run is continued.
    h.openEndlessContinue = [](std::function<void(bool)> answer) {
        if (answer) answer(true);
    };
    h.confirmNewEndless = [](std::function<void(bool)> answer) {
        if (answer) answer(true);
    };

    h.hideDailySelectItem = [] { Log::info("[Result] the daily tab is not available yet"); };
    h.dailySelectedDayPosition = [] { return std::optional<Vec3>(); };

    h.checkActivityPopStart = [](GameController&) { return false; };
    h.checkActivityPopEnd = [] {};
    h.createActivityHomeItem = [](int, Node*, GameController&) -> Node* { return nullptr; };
    h.postCardBackground = [] { return SpriteRef{}; };

    // Without the result screens the least that keeps play going: the next classic board at
    // once, and home after the other modes.
    h.openLevelComplete = [](GameController*, MathController& board, int, int) {
        Log::info("[LevelComplete] next board");
        board.clearView();
        board.restartNewGame();
    };
    // The board is hidden before the daily tab is opened. With a null controller nothing happens
    // and the board stays as it is.
    h.openDailyComplete = [](GameController* gc, MathController&, int64_t, int, int) {
        if (gc) {
            gc->hideMergeMain();
            gc->onClickDailyChallenge();
        }
    };
    h.openPostCardComplete = [](GameController* gc, MathController&, int, int) {
        if (gc) gc->onHome();
    };
    // False means no revive, so without this screen a failed game is treated as finished.
    h.openFailed = [](int, std::function<void(bool)> answer) {
        if (answer) answer(false);
    };
    h.openEndlessDes = [] {};
    h.openBoardSettings = [](GameHooks::Action onClose) {
        if (onClose) onClose();
    };
    h.openThemeTip = [] {};
    return h;
}

} // namespace

GameHooks& GameHooks::get() {
    static GameHooks hooks = defaults();
    return hooks;
}

// Assigns into the same object, so references from get() stay valid, but every installed slot is
// lost. It must not be called from inside a slot, since that would destroy the running callable.
void GameHooks::reset() { get() = defaults(); }

} // namespace sl
