/*
 * Open places the marker and the text while they are still invisible, and ShowOver fades them in,
 * starts an endless pulse and arms the tap. onClick works only once armed and merely closes the
 * popup. The action waits in _callback from Open until DestroySelf.
 */
#include "modes/popups/GuideStepPopController.h"

#include "foundation/ui/UIManager.h"
#include "platform/anim/Timers.h"
#include "platform/anim/Tweens.h"
#include "platform/scene/Node.h"
#include "platform/ui/WidgetTweens.h"

namespace sl {

void GuideStepPopController::Open(const UIArgs& args) {
    backAlpha = 0;
    logicCanCloseFlag = false;
    // Placed before the base opens it: without an animator the show ends inside Open.
    _pos = argAt<Vec3>(args, 0, Vec3{});
    _callback = argAt<std::function<void()>>(args, 1);
    const float scale = UIManager::InstanceExists() ? UIManager::Instance()->getCanvasScale() : 1.f;
    if (stepRoot) stepRoot->setPosition(_pos);
    // The text keeps x at 0 and only follows the point's height. With _pos.y = 2 it sits at 0.7
    // for a canvas scale of 1 and at -0.6 for 0.5; a scale of 0 counts as 1 to avoid dividing by
    // zero.
    if (contentLabel) contentLabel->node()->setPosition({0, _pos.y - 1.3f / (scale != 0 ? scale : 1.f), 0});
    if (canvasGroup) canvasGroup->setAlpha(0);
    if (stepRoot) stepRoot->setActive(false);
    _clickFlag = false;
    UIPopupBase::Open(args);
}

void GuideStepPopController::ShowOver() {
    UIPopupBase::ShowOver();
    Ref<GuideStepPopController> self(this);
    auto pulseAndWait = [self] {
        if (!self) return;
        if (self->stepRoot) self->stepRoot->setActive(true);
        for (Node* n : {self->tipsLabel ? self->tipsLabel->node() : nullptr, self->stepRoot.get()}) {
            if (!n) continue;
            Tweens::sequence(n)
                .append(Tweens::scale(n, 1.3f, 0.75f))
                .append(Tweens::scale(n, 1.f, 0.75f))
                .setLoops(-1);
        }
        // Counted from the end of the fade, so with a canvas group taps are accepted about one
        // second after ShowOver, without one after half a second.
        Timers::after(self.get(), 0.5f, [self] {
            if (self) self->_clickFlag = true;
        });
    };
    if (canvasGroup) WidgetTweens::fade(canvasGroup.get(), 1.f, 0.5f).onComplete(pulseAndWait);
    else pulseAndWait();
}

void GuideStepPopController::onClick() {
    if (!_clickFlag) return;
    _clickFlag = false;
    Close();
}

void GuideStepPopController::DestroySelf() {
    if (isDestroyedScreen()) return;
    // Moved to a local because it runs after the base has destroyed the popup, when members must
    // no longer be touched.
    auto callback = std::move(_callback);
    _callback = nullptr;
    UIPopupBase::DestroySelf();
    if (callback) callback();
}

} // namespace sl
