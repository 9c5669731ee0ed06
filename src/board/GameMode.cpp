/*
 * Starts a board: init empties it first, then a saved game or a new map fills it, and the clock is
 * refreshed last.
 */
#include "board/GameMode.h"

#include "board/MathController.h"
#include "platform/core/Log.h"

namespace sl {

void GameMode::start(MathController& board, const BoardEntry& entry) {
    if (entry.kind != BoardEntry::Kind::Restart) board.enterAnim();
    board.init(board.gameController());
    if (entry.kind == BoardEntry::Kind::Continue) {
        board.recoverFromLocal(entry.gameKey);
    } else {
        // A restart keeps the difficulty already set on the board.
        if (entry.kind == BoardEntry::Kind::New) board.setDifficult(entry.difficult);
        board.generateNewMap();
    }
    board.refreshTime();
}

void GameMode::onWin(MathController&) { Log::info("[MathController] board won"); }

} // namespace sl
