/*
 * Carries a tapped difficulty from the button to the opener: choose stores it and starts the
 * close, and HideOver hands it on.
 */
#include "modes/popups/GameSelectController.h"

#include "foundation/ui/UIManager.h"

namespace sl {

GameSelectController* GameSelectController::createAndPopup(std::function<void(int)> onChosen) {
    return UIManager::Instance()->OpenPopup<GameSelectController>({std::move(onChosen)});
}

void GameSelectController::Open(const UIArgs& args) {
    moveAnimFlag = true;
    UIPopupBase::Open(args);
    _onChosen = argAt<std::function<void(int)>>(args, 0);
}

void GameSelectController::choose(int difficult) {
    // A second tap while the popup slides away must not change what starts.
    if (_closing) return;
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
    // Copied and zeroed before the call, so a later pass finds 0 and starts nothing. Hard stores
    // 3, which passes the 1 to 4 test.
    const int difficult = difficultType;
    difficultType = 0;
    if (difficult >= 1 && difficult <= 4 && _onChosen) _onChosen(difficult);
}

} // namespace sl
