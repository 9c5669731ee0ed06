/*
 * Opens the offline popup and checks the network every 0.5 s until it can close itself.
 */
#include "foundation/ui/dialogs/NoNetWorkController.h"

#include "foundation/core/NetworkUtil.h"
#include "foundation/ui/UIManager.h"
#include "platform/anim/Timers.h"

namespace sl {

void NoNetWorkController::createAndPopup() { UIManager::Instance()->OpenPopup<NoNetWorkController>({}); }

void NoNetWorkController::Open(const UIArgs& args) {
    logicCanCloseFlag = false;
    UIPopupBase::Open(args);
    Ref<NoNetWorkController> self(this);
    Timers::every(Owner(this), 0.5f, [self] {
        if (self) self->tick();
    });
}

void NoNetWorkController::tick() {
    // The timer keeps ticking while the popup closes; onceFlag limits it to one Close.
    if (onceFlag || !NetworkUtil::isNetworkConnected()) return;
    onceFlag = true;
    Close();
}

} // namespace sl
