/*
 * Fades a popup's dimming image in and out. Every fade kills the previous one on the image first,
 * so two never compete for its alpha. A hide ends in OnHideOver, which switches the node off and
 * destroys it unless it is to be kept.
 */
#include "foundation/ui/UIPopupMaskController.h"

#include "foundation/ui/UITween.h"
#include "platform/anim/Tween.h"
#include "platform/scene/Node.h"

namespace sl {

void UIPopupMaskController::awake() {
    if (!background) background = Ref<Image>(getComponent<Image>());
}

void UIPopupMaskController::fadeTo(float alpha, float seconds) {
    if (Image* bg = background.get()) {
        TweenManager::killTarget(bg, false);
        uitween::fade(bg, alpha, seconds);
    }
}

void UIPopupMaskController::Show(int alpha) {
    if (node()) node()->setActive(true);
    // Alpha is given from 0 to 255, so 150 becomes about 0.59.
    fadeTo(alpha / 255.f, 0.5f);
}

void UIPopupMaskController::ShowImmediately(int alpha) {
    if (node()) node()->setActive(true);
    if (Image* bg = background.get()) {
        TweenManager::killTarget(bg, false);
        bg->setAlpha(alpha / 255.f);
    }
}

void UIPopupMaskController::Hide(bool dontClose) {
    // Stored because the fade ends later, when OnHideOver reads it.
    _dontClose = dontClose;
    // Every mask of the game is transparent: hiding ends it at once.
    if (_isTransparent) {
        OnHideOver();
        return;
    }
    if (Image* bg = background.get()) {
        TweenManager::killTarget(bg, false);
        Ref<UIPopupMaskController> self(this);
        uitween::fade(bg, 0.f, 0.3f).onComplete([self] {
            if (self) self->OnHideOver();
        });
    } else {
        OnHideOver();
    }
}

void UIPopupMaskController::OnHideOver() {
    Node* n = node();
    if (!n) return;
    n->setActive(false);
    if (!_dontClose) n->destroy();
}

void UIPopupMaskController::SetTransparent() {
    // From now on Hide skips its fade and finishes within the call.
    _isTransparent = true;
    fadeTo(0.f, 0.3f);
}

} // namespace sl
