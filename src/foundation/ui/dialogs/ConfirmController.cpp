/*
 * Separates choosing an answer from delivering it: a click only stores _yes and starts the close,
 * and DestroySelf passes it to the callback. As _yes starts false, closing without a click answers
 * no.
 */
#include "foundation/ui/dialogs/ConfirmController.h"

#include "foundation/ui/UIManager.h"

namespace sl {

ConfirmController* ConfirmController::createAndPopup(const std::string& content, const std::string& yes,
                                                     const std::string& no, std::function<void(bool)> callback) {
    // Open reads these by index, so the order must match on both sides.
    return UIManager::Instance()->OpenPopup<ConfirmController>({content, yes, no, std::move(callback)});
}

void ConfirmController::Open(const UIArgs& args) {
    UIPopupBase::Open(args);
    if (contentLabel) contentLabel->setText(textArgAt(args, 0));
    if (yesLabel) yesLabel->setText(textArgAt(args, 1));
    if (noLabel) noLabel->setText(textArgAt(args, 2));
    _callback = argAt<std::function<void(bool)>>(args, 3);
}

void ConfirmController::onClickYes() {
    _yes = true;
    Close();
}

void ConfirmController::onClickNo() {
    _yes = false;
    Close();
}

void ConfirmController::DestroySelf() {
    // A repeated call stops here, before the callback and the base destruction.
    if (isDestroyedScreen()) return;
    // Taken first: the answer goes out once even if the callback closes things itself.
    auto callback = std::move(_callback);
    _callback = nullptr;
    if (callback) callback(_yes);
    UIPopupBase::DestroySelf();
}

} // namespace sl
