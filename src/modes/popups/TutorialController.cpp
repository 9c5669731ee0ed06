/*
 * Keeps the caller's action from Open until DestroySelf, whichever way the popup was closed.
 */
#include "modes/popups/TutorialController.h"

#include "foundation/ui/UIManager.h"

namespace sl {

TutorialController* TutorialController::createAndPopup(std::function<void()> callback) {
    if (!UIManager::InstanceExists()) return nullptr;
    return UIManager::Instance()->OpenPopup<TutorialController>({std::move(callback)});
}

void TutorialController::Open(const UIArgs& args) {
    UIPopupBase::Open(args);
    _callback = argAt<std::function<void()>>(args, 0);
}

void TutorialController::onClose() { Close(); }

void TutorialController::DestroySelf() {
    if (isDestroyedScreen()) return;
    auto callback = std::move(_callback);
    // Emptied before the call, so the action cannot run twice. It runs before the base call, while
    // the popup still exists.
    _callback = nullptr;
    if (callback) callback();
    UIPopupBase::DestroySelf();
}

} // namespace sl
