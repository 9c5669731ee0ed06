/*
 * Shows the current run after a wrong submit and records the first choice in closeWith. The
 * callback gets that choice only in DestroySelf.
 */
#include "modes/endless/EndlessFailedController.h"

#include "foundation/ui/UIManager.h"
#include "modes/endless/EndlessRunLabels.h"

namespace sl {

EndlessFailedController* EndlessFailedController::createAndPopup(std::function<void(bool)> callback) {
    return UIManager::Instance()->OpenPopup<EndlessFailedController>({std::move(callback)});
}

void EndlessFailedController::Open(const UIArgs& args) {
    logicCanCloseFlag = false;
    UIPopupBase::Open(args);
    _callback = argAt<std::function<void(bool)>>(args, 0);
    showRun(stageLabel.get(), scoreLabel.get());
}

void EndlessFailedController::closeWith(bool keepOn) {
    if (_closing) return;
    _closing = true;
    _continue = keepOn;
    Close();
}

void EndlessFailedController::onClickContinue() { closeWith(true); }
void EndlessFailedController::onClickGiveUp() { closeWith(false); }

// The early return keeps a second call from answering again. If the popup is destroyed without a
// choice, _continue is still false, which counts as giving up.
void EndlessFailedController::DestroySelf() {
    if (isDestroyedScreen()) return;
    auto callback = std::move(_callback);
    _callback = nullptr;
    if (callback) callback(_continue);
    UIPopupBase::DestroySelf();
}

} // namespace sl
