/*
 * Carries a popup from Open to destruction. Open counts it and calls Show, which slides, fires the
 * animator or finishes at once in ShowOver; Close releases the mask and calls Hide, which picks a
 * similar route to HideOver. HideOver gives the count back and has the popup destroyed. Calls to
 * the manager are skipped when no UIManager exists.
 */
#include "foundation/ui/UIPopupBase.h"

#include "foundation/ui/UIAnimBridge.h"
#include "foundation/ui/UIManager.h"
#include "foundation/ui/UIPopupMaskController.h"
#include "foundation/ui/UIScreen.h"
#include "foundation/ui/UITween.h"
#include "foundation/ui/guide/UIGuider.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Node.h"

namespace sl {

namespace {
UIManager* manager() { return UIManager::InstanceExists() ? UIManager::Instance() : nullptr; }
void holdBlocker(bool on) {
    if (UIManager* m = manager()) m->ForbidInteract(on);
}
} // namespace

void UIPopupBase::awake() {
    // The status bar's height comes off the popup's rectangle (0 on every device we build for).
    const float bar = uiStatusBarHeight();
    if (bar != 0 && node()) {
        Vec2 s = node()->sizeDelta();
        node()->setSizeDelta({s.x, s.y - bar});
    }
}

void UIPopupBase::Open(const UIArgs& args) {
    // Counted before anything is shown, so canTouchPanel is already false while the opening
    // animation runs.
    if (UIManager* m = manager()) m->onOpenPopupUI();
    popupAnimator = Ref<Animator>(animatorOf(node()));
    Show(args);
}

void UIPopupBase::Show(const UIArgs&) {
    if (node()) node()->setActive(true);
    animPlaying = true;
    if (moveAnimFlag) moveOpenAnim();
    if (popupAnimator && popupAnimFlag) animSetTrigger(popupAnimator.get(), "open");
    else ShowOver();
}

void UIPopupBase::moveOpenAnim() {
    Node* n = node();
    if (!n) return;
    holdBlocker(true);
    Vec3 p = n->localPosition();
    // With a screen height of 1920 the popup starts at y = -1920 and slides up to 0 in 0.3
    // seconds.
    p.y = -uiScreenSize().y;
    n->setLocalPosition(p);
    Ref<UIPopupBase> self(this);
    // The blocker must come back even if the popup dies mid-slide.
    uitween::localY(n, 0.f, 0.3f).guaranteeCompletion().onComplete([self] {
        holdBlocker(false);
        if (self) self->ShowOver();
    });
}

void UIPopupBase::ShowOver() {
    if (popupAnimator) animResetTrigger(popupAnimator.get(), "open");
    // The back key is refused until this is cleared.
    animPlaying = false;
}

void UIPopupBase::Close() {
    // Must come before Hide: the mask is found by the popup's instance name, which is gone once
    // the popup leaves the registry.
    if (UIManager* m = manager()) m->OnBeginClosePopup(this);
    Hide();
}

void UIPopupBase::Hide() {
    if (moveAnimFlag) moveCloseAnim();
    else if (popupAnimator) animSetTrigger(popupAnimator.get(), "close");
    else HideOver();
}

void UIPopupBase::moveCloseAnim() {
    Node* n = node();
    if (!n) return;
    holdBlocker(true);
    Ref<UIPopupBase> self(this);
    uitween::localY(n, -uiScreenSize().y, 0.3f).guaranteeCompletion().onComplete([self] {
        holdBlocker(false);
        if (self) self->HideOver();
    });
}

void UIPopupBase::HideOver() {
    // Both a slide and a clip can end here. The guard makes sure the popup count drops once and
    // the release is started once.
    if (hideOnce) return;
    hideOnce = true;
    if (popupAnimator) animResetTrigger(popupAnimator.get(), "close");
    if (UIManager* m = manager()) m->onClosePopupUI();
    releaseAfterHide();
}

void UIPopupBase::releaseAfterHide() {
    if (destroyImmediately) {
        DestroySelf();
        return;
    }
    // Not tied to the popup: the timer outlives it by design, and checks the Ref itself.
    Ref<UIPopupBase> self(this);
    Timers::after(Owner::none(), 0.f, [self] {
        try {
            if (self) self->DestroySelf();
        } catch (...) {
            // An error from a late destruction must not stop the timer service.
        }
    });
}

// Hides the popup without closing it: it stays registered and counted, and HideMask keeps the mask
// node for a later ShowMask.
void UIPopupBase::FakeHide(bool hideMask) {
    if (popupAnimator) {
        animSetTrigger(popupAnimator.get(), "fake_close");
    } else {
        if (node()) node()->setLocalScale({0, 0, 0});
        FakeHideOver();
    }
    if (hideMask) HideMask();
}

void UIPopupBase::FakeHideOver() {
    if (popupAnimator) animResetTrigger(popupAnimator.get(), "fake_close");
}

void UIPopupBase::SetMask(UIPopupMaskController* maskCtrl) {
    maskController = Ref<UIPopupMaskController>(maskCtrl);
    // The default backAlpha of 150 is out of 255, so the mask fades to about 0.59.
    if (maskCtrl) maskCtrl->Show(backAlpha);
}

void UIPopupBase::ShowMask() {
    if (UIPopupMaskController* m = maskController.get()) {
        if (m->node()) m->node()->setActive(true);
        m->fadeTo(180.f / 255.f, 0.5f);
    }
}

void UIPopupBase::HideMask() {
    if (UIPopupMaskController* m = maskController.get()) m->Hide(true);
}

bool UIPopupBase::canResponseEscape() const {
    if (animPlaying) return false;
    if (UIManager* m = manager()) {
        if (m->isTouchForbidden() || m->isNetWaiting()) return false;
    }
    if (UIGuider::InstanceExists() && UIGuider::Instance().inGuide()) return false;
    Node* n = node();
    // Last in the layer means on top; a popup opened later in the same layer takes the back key
    // instead.
    return n && n->parent() && n->isLastChild();
}

void UIPopupBase::checkEscape() {
    if (!Input::backKeyDown() || !logicCanCloseFlag || !canResponseEscape()) return;
    // canResponseEscape has already confirmed that the node exists.
    Log::info(node()->name() + " click escape");
    Close();
}

void UIPopupBase::delayClose() {
    Ref<UIPopupBase> self(this);
    // Lets the calling code finish before Close runs; the Ref covers a popup destroyed in between.
    Timers::after(Owner::none(), 0.f, [self] {
        if (self) self->Close();
    });
}

} // namespace sl
