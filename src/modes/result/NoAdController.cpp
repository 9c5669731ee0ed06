/*
 * Offers a video or closing, and reports the outcome through one of two stored actions. Taking the
 * video clears both actions before the first one runs, so a later DestroySelf finds no close
 * action to call.
 */
#include "modes/result/NoAdController.h"

#include "progress/seams/Seams.h"
#include "foundation/ui/UIManager.h"

namespace sl {

NoAdController* NoAdController::createAndPopup(Action callback, Action closeCallback) {
    return UIManager::Instance()->OpenPopup<NoAdController>({std::move(callback), std::move(closeCallback)});
}

RewardKind NoAdController::rewardKind() const { return RewardKind::Tips; }

void NoAdController::Open(const UIArgs& args) {
    UIPopupBase::Open(args);
    _callback = argAt<Action>(args, 0);
    _closeCallback = argAt<Action>(args, 1);
    startWaitingDevice();
}

void NoAdController::onClickAd() {
    if (_adLoading || _tookVideo) return;
    if (!videoReady(RewardKind::Tips)) {
        waitForVideo();
        return;
    }
    _tookVideo = true;
    auto callback = std::move(_callback);
    // A moved-from std::function is in an unspecified state, so the member is emptied explicitly
    // before the action runs.
    _callback = nullptr;
    _closeCallback = nullptr;
    if (callback) callback();
    Close();
}

void NoAdController::onClose() { Close(); }

void NoAdController::DestroySelf() {
    // A repeated call stops here, before the close action and the base teardown.
    if (isDestroyedScreen()) return;
    auto closeCallback = std::move(_closeCallback);
    _closeCallback = nullptr;
    if (closeCallback) closeCallback();
    UIPopupBase::DestroySelf();
}

} // namespace sl
