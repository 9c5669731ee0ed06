/*
 * Gives the base flow: New pairs the board's key with the entry's difficulty, Continue the entry's
 * key with the board's difficulty, and Restart keeps both without the enter animation.
 */
#include "board/GameMode.h"

#include "board/MathController.h"
#include "platform/core/Log.h"

namespace sl {

BoardStart GameMode::boardStart(const MathController& board, const BoardEntry& entry) {
    switch (entry.kind) {
    case BoardEntry::Kind::New: return {board.gameKey(), entry.difficult, false, true};
    case BoardEntry::Kind::Continue: return {entry.gameKey, board.difficult(), true, true};
    case BoardEntry::Kind::Restart: break;
    }
    return {board.gameKey(), board.difficult(), false, false};
}

void GameMode::onWin(MathController&) { Log::info("[MathController] board won"); }

} // namespace sl
