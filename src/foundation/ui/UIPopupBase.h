#pragma once
// UIPopupBase: popups open and close through the animator triggers "open", "close" and
// "fake_close" (whose clips end by calling ShowOver, HideOver and FakeHideOver) or a vertical
// slide, are counted while open, dim the screen through a mask, and answer the back key when
// they are the top of their layer and nothing else is going on.
//
// A derived popup's Open sets its own flags first, then calls UIPopupBase::Open, then reads its
// arguments. Its DestroySelf does its own work, then calls the base.
#include <string>

#include "foundation/ui/UIBase.h"
#include "platform/anim/Timers.h"
#include "platform/scene/Ref.h"

namespace sl {

class Animator;
class UIPopupMaskController;

class UIPopupBase : public UIBase {
public:
    Ref<UIPopupMaskController> maskController;
    Ref<Animator> popupAnimator;
    bool popupAnimFlag = true;
    int backAlpha = 150;
    bool logicCanCloseFlag = true;
    bool hideOnce = false;
    bool destroyImmediately = false;
    bool moveAnimFlag = false;
    bool animPlaying = false;

    void awake() override;
    void Open(const UIArgs& args) override;
    void Close() override;
    void Show(const UIArgs& args) override;
    void Hide() override;

    virtual void moveOpenAnim();
    virtual void moveCloseAnim();
    virtual void ShowOver();
    virtual void FakeHide(bool hideMask);
    virtual void FakeHideOver();
    virtual void HideOver();
    virtual void SetMask(UIPopupMaskController* maskCtrl);
    virtual void ShowMask();
    virtual void HideMask();
    // The per-frame step; a popup with per-frame work of its own extends it and keeps the check.
    void update() override { checkEscape(); }

    void checkEscape();
    bool canResponseEscape() const;
    void delayClose();
    void setDestroyImmediately(bool value) { destroyImmediately = value; }

    std::string typeName() const override { return "UIPopupBase"; }

private:
    void releaseAfterHide();
};

// Markers: the highest-popup layer (mask level 1) and the net-highest layer (mask level 2).
class UIHighestPopupBase : public UIPopupBase {};
class NetHighestPopupBase : public UIPopupBase {};

} // namespace sl
