/*
 * Chooses which classic board to open, logs the entry, and handles the two mode-specific steps of
 * a win: counting it and showing the result. A new board takes its difficulty from the entry,
 * while a continued or restarted one keeps the board's own. The result popup opens from a timer,
 * so it must cope with a board that is gone by then.
 */
#include "modes/ClassicMode.h"

#include "board/MathController.h"
#include "modes/result/LevelCompleteController.h"
#include "modes/result/ResultItemMap.h"
#include "progress/profile/ProfileManager.h"
#include "progress/seams/Seams.h"
#include "progress/statistics/StatisticsManager.h"
#include "platform/anim/Timers.h"

namespace sl {

BoardStart ClassicMode::boardStart(const MathController& board, const BoardEntry& entry) {
    switch (entry.kind) {
    case BoardEntry::Kind::New: return {normalLevelKey, entry.difficult, false, true};
    case BoardEntry::Kind::Continue: return {entry.gameKey, board.difficult(), true, true};
    case BoardEntry::Kind::Restart: break;
    }
    // Restart breaks out of the switch to here: same key and difficulty as the board has now, with
    // nothing restored.
    return {board.gameKey(), board.difficult(), false, false};
}

void ClassicMode::started(MathController& board, const BoardEntry& entry, bool) {
    // A continued board is not counted again as a level entered. One saved at 0 seconds is logged
    // as "Play".
    if (entry.kind == BoardEntry::Kind::Continue) {
        Seams::analytics().log(LevelEnterEvent{logLevelId(), board.difficult(), 0,
                                               board.timeSecond() > 0 ? "Continue" : "Play", board.timeSecond(),
                                               board.mathInfo()});
        return;
    }
    StatisticsManager::Instance().classicLevelEnter(board.difficult());
    Seams::analytics().log(LevelEnterEvent{logLevelId(), board.difficult(), 0, "Play", 0, board.mathInfo()});
}

int ClassicMode::recordWin(MathController&, int seconds, int difficult) {
    const int level = ProfileManager::Instance().addLevelByDifficult(difficult);
    StatisticsManager::Instance().classicLevelComplete(difficult, seconds);
    return level;
}

void ClassicMode::openResult(MathController& board, int seconds, int difficult) {
    Ref<MathController> b(&board);
    // The board can go away during the 0.1 s, hence the check of the reference inside.
    Timers::after(&board, 0.1f, [b, seconds, difficult] {
        if (!b) return;
        // The board never exchanges rows and columns when it builds a puzzle, so its copy is
        // drawn as it stands.
        LevelCompleteController::createAndPopup(b->screen(), b.get(), resultItemMapOf(*b), difficult, seconds, false);
    });
}

} // namespace sl
