/*
 * The buttons only record an answer and close; DestroySelf delivers it, and _answered makes the
 * first one final.
 */
#include "modes/popups/RetryConfirmController.h"

#include "progress/seams/Seams.h"
#include "foundation/ui/UIManager.h"

namespace sl {

RetryConfirmController* RetryConfirmController::createAndPopup(std::function<void(bool)> callback) {
    return UIManager::Instance()->OpenPopup<RetryConfirmController>({std::move(callback)});
}

void RetryConfirmController::Open(const UIArgs& args) {
    logicCanCloseFlag = false;
    UIPopupBase::Open(args);
    _callback = argAt<std::function<void(bool)>>(args, 0);
}

void RetryConfirmController::answerWith(bool retry) {
    // The first answer stands; a second tap during the close animation changes nothing.
    if (_answered) return;
    _answered = true;
    _retry = retry;
    Close();
}

void RetryConfirmController::onClickYes() {
    // Tested here as well as in answerWith, because the ad request comes first and a second tap
    // would repeat it.
    if (_answered) return;
    Seams::ads().checkShowInterstitial([] {}, "pause_click_retry", true);
    answerWith(true);
}

void RetryConfirmController::onClickNo() { answerWith(false); }

void RetryConfirmController::DestroySelf() {
    if (isDestroyedScreen()) return;
    auto callback = std::move(_callback);
    // Emptied before the call, so a nested DestroySelf cannot answer twice. The popup still exists
    // while the callback runs, and _retry is false if no button was pressed.
    _callback = nullptr;
    if (callback) callback(_retry);
    UIPopupBase::DestroySelf();
}

} // namespace sl
