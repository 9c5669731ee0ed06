#include "modes/ClassicMode.h"

#include "board/MathController.h"
#include "modes/game/GameController.h"
#include "modes/game/GameHooks.h"
#include "platform/anim/Timers.h"

namespace sl {

void ClassicMode::start(MathController& board, const BoardEntry& entry) {
    auto& h = hooks();
    switch (entry.kind) {
    case BoardEntry::Kind::New:
        board.setDifficult(entry.difficult);
        board.setGameKey(GameController::normalLevelKey);
        board.enterAnim();
        board.init(board.gameController());
        board.generateNewMap();
        board.refreshTime();
        if (auto& fn = h.classicLevelEnter) fn(entry.difficult);
        if (auto& fn = h.logLevelEnter) fn(logLevelId(), entry.difficult, 0, "Play", 0, board.mathInfo());
        break;
    case BoardEntry::Kind::Continue:
        board.setGameKey(entry.gameKey);
        board.enterAnim();
        board.init(board.gameController());
        board.recoverFromLocal(entry.gameKey);
        board.refreshTime();
        if (auto& fn = h.logLevelEnter)
            fn(logLevelId(), board.difficult(), 0, board.timeSecond() > 0 ? "Continue" : "Play", board.timeSecond(),
               board.mathInfo());
        break;
    case BoardEntry::Kind::Restart:
        board.init(board.gameController());
        board.showBanner();
        board.generateNewMap();
        board.refreshTime();
        if (auto& fn = h.classicLevelEnter) fn(board.difficult());
        if (auto& fn = h.logLevelEnter) fn(logLevelId(), board.difficult(), 0, "Play", 0, board.mathInfo());
        break;
    }
}

int ClassicMode::recordWin(MathController&, int seconds, int difficult) {
    const int level = hooks().addLevelByDifficult ? hooks().addLevelByDifficult(difficult) : 0;
    if (auto& fn = hooks().classicLevelComplete) fn(difficult, seconds);
    return level;
}

void ClassicMode::openResult(MathController& board, int seconds, int difficult) {
    Ref<MathController> b(&board);
    Timers::after(&board, 0.1f, [b, seconds, difficult] {
        if (!b) return;
        if (auto& fn = hooks().openLevelComplete) fn(game(*b), *b, difficult, seconds);
    });
}

} // namespace sl
