/*
 * Open starts one sequence that carries the banner through the screen and ends in finish().
 * onClose() cuts the sequence short and goes to the same place. _finished lets only the first of
 * the two close the popup and run the action.
 */
#include "modes/popups/ReviveTipsController.h"

#include "foundation/ui/UIManager.h"
#include "foundation/ui/UIScreen.h"
#include "platform/anim/Tweens.h"
#include "platform/scene/Node.h"

namespace sl {

ReviveTipsController* ReviveTipsController::createAndPopup(std::function<void()> callback) {
    return UIManager::Instance()->OpenPopup<ReviveTipsController>({std::move(callback)});
}

void ReviveTipsController::Open(const UIArgs& args) {
    backAlpha = 0;
    logicCanCloseFlag = false;
    UIPopupBase::Open(args);
    _callback = argAt<std::function<void()>>(args, 0);
    Node* banner = tipsTransform.get();
    if (!banner) return;
    const float H = uiScreenSize().y;
    Vec3 p = banner->localPosition();
    // With H = 1920 the banner starts at local y 1040 and its last tween ends at -1240.
    banner->setLocalPosition({p.x, H / 2 + 80, p.z});
    // Read after the banner was moved, so the world-space tweens keep its x and z and change only
    // the height. The last tween is local because its end depends on H.
    const Vec3 w = banner->position();
    Ref<ReviveTipsController> self(this);
    Tweens::sequence(banner)
        .appendInterval(0.2f)
        .append(Tweens::move(banner, {w.x, -1.5f, w.z}, 0.3f).setEase(Ease::OutQuart))
        .append(Tweens::move(banner, {w.x, 0.f, w.z}, 0.2f))
        .appendInterval(1.f)
        .append(Tweens::move(banner, {w.x, 1.5f, w.z}, 0.2f))
        .append(Tweens::moveLocalY(banner, -(H / 2 + 280), 0.25f))
        .appendCallback([self] {
            if (self) self->finish();
        });
}

void ReviveTipsController::onClose() {
    if (tipsTransform) Tweens::kill(tipsTransform.get());
    finish();
}

void ReviveTipsController::finish() {
    if (_finished) return;
    _finished = true;
    Close();
    // The action runs right after Close() is called, without waiting for DestroySelf.
    auto callback = std::move(_callback);
    _callback = nullptr;
    if (callback) callback();
}

} // namespace sl
