/*
 * Opens a classic board in one of three ways and, after a win, records it and shows the result
 * screen. In each way of starting, the board is initialised and filled before the analytics event
 * is logged, because that event carries the board's mathInfo.
 */
#include "modes/ClassicMode.h"

#include "board/MathController.h"
#include "modes/game/GameController.h"
#include "modes/result/LevelCompleteController.h"
#include "modes/result/ResultItemMap.h"
#include "progress/profile/ProfileManager.h"
#include "progress/seams/Seams.h"
#include "progress/statistics/StatisticsManager.h"
#include "platform/anim/Timers.h"

namespace sl {

void ClassicMode::start(MathController& board, const BoardEntry& entry) {
    switch (entry.kind) {
    case BoardEntry::Kind::New:
        // Difficulty and key are set before the map is generated. Restart sets neither and goes on
        // with those the board already has.
        board.setDifficult(entry.difficult);
        board.setGameKey(GameController::normalLevelKey);
        board.enterAnim();
        board.init(board.gameController());
        board.generateNewMap();
        board.refreshTime();
        StatisticsManager::Instance().classicLevelEnter(entry.difficult);
        Seams::analytics().log(LevelEnterEvent{logLevelId(), entry.difficult, 0, "Play", 0, board.mathInfo()});
        break;
    case BoardEntry::Kind::Continue:
        board.setGameKey(entry.gameKey);
        board.enterAnim();
        board.init(board.gameController());
        board.recoverFromLocal(entry.gameKey);
        board.refreshTime();
        // The difficulty comes from the recovered board, not from the entry. A save with no time
        // on it is logged as "Play", and resuming does not count as another level entry in the
        // statistics.
        Seams::analytics().log(LevelEnterEvent{logLevelId(), board.difficult(), 0,
                                               board.timeSecond() > 0 ? "Continue" : "Play", board.timeSecond(),
                                               board.mathInfo()});
        break;
    case BoardEntry::Kind::Restart:
        board.init(board.gameController());
        board.showBanner();
        board.generateNewMap();
        board.refreshTime();
        StatisticsManager::Instance().classicLevelEnter(board.difficult());
        Seams::analytics().log(LevelEnterEvent{logLevelId(), board.difficult(), 0, "Play", 0, board.mathInfo()});
        break;
    }
}

int ClassicMode::recordWin(MathController&, int seconds, int difficult) {
    const int level = ProfileManager::Instance().addLevelByDifficult(difficult);
    StatisticsManager::Instance().classicLevelComplete(difficult, seconds);
    // Hands back the value the profile returned when it added this win at the given difficulty.
    return level;
}

void ClassicMode::openResult(MathController& board, int seconds, int difficult) {
    Ref<MathController> b(&board);
    Timers::after(&board, 0.1f, [b, seconds, difficult] {
        // The board may be gone by the time the delay ends, so the callback holds a Ref and gives
        // up when it is empty.
        if (!b) return;
        // The board never exchanges rows and columns when it builds a puzzle, so its copy is
        // drawn as it stands.
        LevelCompleteController::createAndPopup(game(*b), b.get(), resultItemMapOf(*b), difficult, seconds, false);
    });
}

} // namespace sl
