/*
 * Every difficulty button goes through choose(), which stores a number and closes, and HideOver
 * later hands that number to startGame.
 */
#include "modes/popups/GameSelectController.h"

#include "foundation/ui/UIManager.h"
#include "modes/game/GameController.h"

namespace sl {

GameSelectController* GameSelectController::createAndPopup(GameController* controller) {
    return UIManager::Instance()->OpenPopup<GameSelectController>({controller});
}

void GameSelectController::Open(const UIArgs& args) {
    moveAnimFlag = true;
    UIPopupBase::Open(args);
    _controller = Ref<GameController>(argAt<GameController*>(args, 0, nullptr));
}

void GameSelectController::choose(int difficult) {
    // A second tap while the popup slides away must not change what starts.
    if (_closing) return;
    // Stored before Close(), so the choice is in place however soon HideOver follows.
    difficultType = difficult;
    Close();
}

void GameSelectController::Close() {
    if (_closing) return;
    _closing = true;
    UIPopupBase::Close();
}

void GameSelectController::HideOver() {
    if (hideOnce) return;
    UIPopupBase::HideOver();
    const int difficult = difficultType;
    // Cleared before startGame, so a choice is used once: a stored 3 starts difficulty 3 and
    // leaves 0, which fails the range test below.
    difficultType = 0;
    if (difficult >= 1 && difficult <= 4 && _controller) _controller->startGame(difficult);
}

} // namespace sl
