#include "modes/TutorialMode.h"

#include "board/MathController.h"
#include "modes/ClassicMode.h"
#include "progress/seams/Seams.h"
#include "progress/statistics/StatisticsManager.h"
#include "modes/popups/TutorialController.h"

namespace sl {

void TutorialMode::started(MathController& board, const BoardEntry&, bool) {
    Seams::analytics().log(LevelEnterEvent{"0", 0, 0, "guide", 0, board.mathInfo()});
}

void TutorialMode::onWin(MathController& board) {
    board.guideSolved();
    Seams::analytics().log(LevelCompleteEvent{"0", 0, 0, 0, 0, 0, board.mathInfo()});
}

void TutorialMode::finishTutorial(MathController& board) {
    // The board hands itself on to the classic game below; this mode lives to the end of the call.
    std::shared_ptr<GameMode> keep = shared_from_this();
    Ref<MathController> b(&board);
    auto afterPopup = [b] {
        if (!b) return;
        b->onClickResume();
        Seams::analytics().log(LevelEnterEvent{"1", 1, 0, "guide", 0, b->mathInfo()});
    };
    const bool opened = TutorialController::createAndPopup(afterPopup) != nullptr;
    board.setMode(std::make_shared<ClassicMode>());
    board.endGuide();
    board.setDifficult(1);
    board.init();
    board.setGameKey(ClassicMode::normalLevelKey);
    board.generateNewMap();
    board.refreshTime();
    board.onClickPause();
    StatisticsManager::Instance().classicLevelEnter(1);
    // Without a popup nothing would ever resume the board.
    if (!opened) afterPopup();
}

} // namespace sl
