/*
 * Takes a tip from opening to destruction. Open and Close set the animator's "open" and "close"
 * triggers; without an animator they call ShowOver and HideOver directly, so such a tip is gone
 * within Close itself. HideOver is the one place here that destroys the tip.
 */
#include "foundation/ui/UITipsBase.h"

#include "foundation/ui/UIAnimBridge.h"
#include "foundation/ui/UIScreen.h"
#include "platform/anim/Timers.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace sl {

void UITipsBase::activeTapToClose(float closeTime, bool tapAnyWhere) {
    tapAnyWhereToClose = tapAnyWhere;
    canCloseTime = closeTime;
    tapToClose = true;
}

void UITipsBase::Open(const UIArgs&) {
    UIBase::Show({});
    if (tapToClose) addCloseButton();
    popupAnimator = Ref<Animator>(animatorOf(node()));
    if (popupAnimator) animSetTrigger(popupAnimator.get(), "open");
    else ShowOver();
}

void UITipsBase::addCloseButton() {
    Node* tip = node();
    if (!tip) return;
    Node* b = Node::create("closeButton", tip);
    b->resetTransform();
    b->setSizeDelta(uiScreenSize() * 2.f);
    auto* img = b->addComponent<Image>();
    img->setColor(Color(0, 0, 0, 0));
    auto* btn = b->addComponent<Button>();
    btn->setTransition(Button::Transition::None);
    Ref<UITipsBase> self(this);
    btn->onClick().add([self] {
        if (self) self->onClickClose();
    });
    // Under the content, only taps outside it reach the button.
    if (!tapAnyWhereToClose) b->setAsFirstSibling();
    // Until canCloseTime seconds have passed, onClickClose ignores taps; at 0 canClose is left as
    // it was.
    if (canCloseTime > 0) {
        canClose = false;
        Timers::after(Owner(this), canCloseTime, [self] {
            if (self) self->canClose = true;
        });
    }
}

void UITipsBase::ShowOver() {
    if (popupAnimator) animResetTrigger(popupAnimator.get(), "open");
}

// Only taps are held back by canClose; a direct Close goes through regardless.
void UITipsBase::onClickClose() {
    if (canClose) Close();
}

void UITipsBase::Close() {
    if (popupAnimator) animSetTrigger(popupAnimator.get(), "close");
    else HideOver();
}

void UITipsBase::HideOver() {
    // Two closes in one frame reach here twice; the tip goes (and gives its pack back) once.
    if (_hidden) return;
    _hidden = true;
    if (popupAnimator) animResetTrigger(popupAnimator.get(), "close");
    DestroySelf();
}

// Closes from a zero-delay timer instead of inside the caller's own call. The timer has no owner,
// so the Ref check is what covers a tip destroyed in the meantime.
void UITipsBase::delayClose() {
    Ref<UITipsBase> self(this);
    Timers::after(Owner::none(), 0.f, [self] {
        if (self) self->Close();
    });
}

} // namespace sl
