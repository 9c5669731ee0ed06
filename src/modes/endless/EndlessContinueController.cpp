/*
 * Asks whether to go on with the stored run and holds the answer back until the popup has closed.
 * The buttons only record a close type through closeWith; HideOver later turns it into the
 * callback.
 */
#include "modes/endless/EndlessContinueController.h"

#include "foundation/text/LocaleManager.h"
#include "foundation/ui/UIManager.h"
#include "platform/core/Format.h"
#include "progress/profile/ProfileManager.h"

namespace sl {

EndlessContinueController* EndlessContinueController::createAndPopup(std::function<void(bool)> callback) {
    return UIManager::Instance()->OpenPopup<EndlessContinueController>({std::move(callback)});
}

void EndlessContinueController::Open(const UIArgs& args) {
    moveAnimFlag = true;
    UIPopupBase::Open(args);
    _callback = argAt<std::function<void(bool)>>(args, 0);
    if (stageLabel)
        stageLabel->setText(format("{0} {1}", LocaleManager::L(EnumTextKey::main_stage),
                                   ProfileManager::Instance().getEndlessStage()));
}

void EndlessContinueController::closeWith(int type) {
    // The first way out stands: a second tap during the close animation changes nothing.
    if (_closing) return;
    _closing = true;
    _closeType = type;
    Close();
}

void EndlessContinueController::onClickContinue() { closeWith(1); }
void EndlessContinueController::onClickNew() { closeWith(2); }
void EndlessContinueController::onClickClose() { closeWith(0); }

// Type 1 calls back with true and type 2 with false. With type 0, which is also the value when no
// button was pressed, the callback is dropped uncalled. The answer goes out before the base class
// ends the popup.
void EndlessContinueController::HideOver() {
    auto callback = std::move(_callback);
    _callback = nullptr;
    if (callback && _closeType == 1) callback(true);
    else if (callback && _closeType == 2) callback(false);
    UIPopupBase::HideOver();
}

} // namespace sl
