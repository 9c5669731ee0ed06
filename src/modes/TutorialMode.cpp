#include "modes/TutorialMode.h"

#include "board/MathController.h"
#include "modes/game/GameController.h"
#include "modes/game/GameHooks.h"
#include "modes/popups/TutorialController.h"

namespace sl {

void TutorialMode::start(MathController& board, const BoardEntry&) {
    board.showGuideBoard();
    if (auto& fn = hooks().logLevelEnter) fn("0", 0, 0, "guide", 0, board.mathInfo());
}

void TutorialMode::onWin(MathController& board) {
    board.guideSolved();
    if (auto& fn = hooks().logLevelComplete) fn("0", 0, 0, 0, 0, 0, board.mathInfo());
}

void TutorialMode::finishTutorial(MathController& board) {
    // The board hands itself on to the classic game below; this mode lives to the end of the call.
    std::shared_ptr<GameMode> keep = shared_from_this();
    Ref<MathController> b(&board);
    auto afterPopup = [b] {
        if (!b) return;
        b->onClickResume();
        if (auto& fn = hooks().logLevelEnter) fn("1", 1, 0, "guide", 0, b->mathInfo());
    };
    const bool opened = TutorialController::createAndPopup(afterPopup) != nullptr;
    board.setMode(classicOf(board));
    board.endGuide();
    board.setDifficult(1);
    board.init(board.gameController());
    board.setGameKey(GameController::normalLevelKey);
    board.generateNewMap();
    board.refreshTime();
    board.onClickPause();
    if (auto& fn = hooks().classicLevelEnter) fn(1);
    // Without a popup nothing would ever resume the board.
    if (!opened) afterPopup();
}

} // namespace sl
