/*
 * Fills the box from positional arguments, text first, then the yes and no callbacks, in the order
 * createAndPopup packs them. A click runs its callback, if there is one, and then closes.
 */
#include "foundation/ui/dialogs/NoticeController.h"

#include "foundation/ui/UIManager.h"

namespace sl {

NoticeController* NoticeController::createAndPopup(const std::string& content, std::function<void()> yesCallback,
                                                   std::function<void()> noCallback) {
    return UIManager::Instance()->OpenPopup<NoticeController>({content, std::move(yesCallback), std::move(noCallback)});
}

void NoticeController::Open(const UIArgs& args) {
    UIPopupBase::Open(args);
    contentStr = textArgAt(args, 0);
    onYesCallback = argAt<std::function<void()>>(args, 1);
    onNoCallback = argAt<std::function<void()>>(args, 2);
    if (content) content->setText(contentStr);
    // An empty no-callback is what selects the one-button layout, so callers need no separate
    // flag.
    if (!onNoCallback) {
        if (btnNo && btnNo->node()) btnNo->node()->setActive(false);
        if (rootNode) rootNode->setSizeDelta({820, 700});
    }
}

void NoticeController::onClickYes() {
    if (onYesCallback) onYesCallback();
    Close();
}

void NoticeController::onClickNo() {
    if (onNoCallback) onNoCallback();
    Close();
}

} // namespace sl
