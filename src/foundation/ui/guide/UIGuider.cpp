/*
 * Runs a guide by pairing a mask page with a pointer page, both opened through the UI manager on
 * first use and then kept for reuse. The public GuideRect and GuideCircle forms all lead to
 * guideOverTarget, which shows the mask with a wrapped action and then the pointer. GuideWithTip
 * does the same with the tip page. Both set _inGuide, and Hide clears it after putting every page
 * away.
 */
#include "foundation/ui/guide/UIGuider.h"

#include "foundation/ui/UIManager.h"
#include "platform/scene/Node.h"

namespace sl {

namespace {
UIManager* manager() { return UIManager::Instance(); }
} // namespace

// A page that fails to open is not kept, so the next call tries again and callers must handle
// null. Init runs before the page is kept, so a new page starts with its masks hidden.
GuideMaskController* UIGuider::GetOrCreateMaskGuide() {
    if (!_guideMaskController) {
        GuideMaskController* c = manager()->OpenGuide<GuideMaskController>();
        if (!c) return nullptr;
        c->Init();
        // Mask pages go first among their siblings and the pointer page goes last, which puts the
        // pointer after the masks in sibling order.
        if (c->node()) c->node()->setAsFirstSibling();
        _guideMaskController = Ref<GuideMaskController>(c);
    }
    return _guideMaskController.get();
}

GuideMaskWithTipController* UIGuider::GetOrCreateMaskGuideWithTip() {
    if (!_guideMaskWithTipController) {
        GuideMaskWithTipController* c = manager()->OpenGuide<GuideMaskWithTipController>();
        if (!c) return nullptr;
        c->Init();
        if (c->node()) c->node()->setAsFirstSibling();
        _guideMaskWithTipController = Ref<GuideMaskWithTipController>(c);
    }
    return _guideMaskWithTipController.get();
}

GuideArrowController* UIGuider::GetOrCreateArrowGuide() {
    if (!_guideArrowController) {
        GuideArrowController* c = manager()->OpenGuide<GuideArrowController>();
        if (!c) return nullptr;
        c->Init();
        if (c->node()) c->node()->setAsLastSibling();
        _guideArrowController = Ref<GuideArrowController>(c);
    }
    return _guideArrowController.get();
}

// The dialog getters open and keep their page like the others, but leave its sibling order alone.
GuideDialogController* UIGuider::getOrCreateDialogGuide() {
    if (!_guideDialogController) {
        GuideDialogController* c = manager()->OpenGuide<GuideDialogController>();
        if (!c) return nullptr;
        c->Hide();
        _guideDialogController = Ref<GuideDialogController>(c);
    }
    return _guideDialogController.get();
}

GuideDialog2Controller* UIGuider::getOrCreateDialogGuide2() {
    if (!_guideDialog2Controller) {
        GuideDialog2Controller* c = manager()->OpenGuide<GuideDialog2Controller>();
        if (!c) return nullptr;
        c->Hide();
        _guideDialog2Controller = Ref<GuideDialog2Controller>(c);
    }
    return _guideDialog2Controller.get();
}

// Builds the action a mask runs when tapped. It holds a raw this, so the guider must outlive any
// mask that still has the action.
std::function<void()> UIGuider::wrap(bool pointerShown, std::function<void()> action) {
    return [this, pointerShown, action = std::move(action)] {
        if (pointerShown)
            if (GuideArrowController* a = _guideArrowController.get()) a->Hide();
        if (action) action();
    };
}

// Shared by the node and world forms: worldForm decides whether target or worldPos, w and h are
// read. The scale reaches only the world form's pointer, so the node forms simply pass 1.
void UIGuider::guideOverTarget(bool worldForm, Node* target, Vec2 worldPos, float w, float h, MaskType type,
                               std::function<void()> action, bool showHand, bool showArrow, Vec2 offset,
                               bool touchToHide, float scale, bool transparentMask) {
    _inGuide = true;
    const bool pointer = showHand || showArrow;
    if (GuideMaskController* mask = GetOrCreateMaskGuide()) {
        if (worldForm) mask->Show(worldPos, w, h, type, wrap(pointer, std::move(action)), touchToHide, transparentMask);
        else mask->Show(target, type, wrap(pointer, std::move(action)), touchToHide, transparentMask);
    }
    if (!pointer) return;
    if (GuideArrowController* a = GetOrCreateArrowGuide()) {
        // Only showHand is passed on, so with both flags set the pointer is the same as for
        // showHand alone.
        if (worldForm) a->Show(worldPos, showHand, offset, scale);
        else a->Show(target, showHand, offset);
    }
}

void UIGuider::GuideRect(Node* target, std::function<void()> onClickRect, bool showHand, bool showArrow, Vec2 offset,
                         bool touchToHide, bool transparentMask) {
    guideOverTarget(false, target, {}, 0, 0, MaskType::RectHole, std::move(onClickRect), showHand, showArrow, offset,
                    touchToHide, 1.f, transparentMask);
}

void UIGuider::GuideCircle(Node* target, std::function<void()> onClickCircle, bool showHand, bool showArrow,
                           Vec2 offset, bool touchToHide) {
    // Circle guides always dim the screen: both forms pass false for transparentMask.
    guideOverTarget(false, target, {}, 0, 0, MaskType::CircleHole, std::move(onClickCircle), showHand, showArrow, offset,
                    touchToHide, 1.f, false);
}

void UIGuider::GuideRect(Vec2 worldPos, float width, float height, std::function<void()> onClickRect, bool showHand,
                         bool showArrow, Vec2 offset, bool touchToHide, float scale, bool transparentMask) {
    guideOverTarget(true, nullptr, worldPos, width, height, MaskType::RectHole, std::move(onClickRect), showHand,
                    showArrow, offset, touchToHide, scale, transparentMask);
}

// The unnamed bool is not read. This form passes true for touchToHide, so a tap inside the hole
// always ends the mask.
void UIGuider::GuideCircle(Vec2 worldPos, float width, float height, std::function<void()> onClickRect, bool showHand,
                           bool showArrow, Vec2 offset, bool, float scale) {
    guideOverTarget(true, nullptr, worldPos, width, height, MaskType::CircleHole, std::move(onClickRect), showHand,
                    showArrow, offset, true, scale, false);
}

void UIGuider::GuideWithTip(Vec2 worldPos, Vec2 rect, Vec3 tipPos, const std::string& tips, bool touchAny,
                            bool showHand, Vec2 offset, std::function<void()> onClickTarget, bool transparentMask,
                            MaskType maskType, float scale, bool showPlayerIcon) {
    _inGuide = true;
    if (GuideMaskWithTipController* tip = GetOrCreateMaskGuideWithTip()) {
        auto action = [this, onClickTarget = std::move(onClickTarget)] {
            // The mask hides only itself when tapped, so the page is hidden here to take the tip
            // box down too. This happens before onClickTarget, which may therefore open the next
            // tip on the same page.
            if (GuideMaskWithTipController* t = _guideMaskWithTipController.get()) t->Hide();
            if (onClickTarget) onClickTarget();
        };
        tip->Show(worldPos, rect, maskType, action, tipPos, tips, touchAny, transparentMask, showPlayerIcon);
    }
    if (showHand)
        if (GuideArrowController* a = GetOrCreateArrowGuide()) a->Show(worldPos, true, offset, scale);
}

// Shows the pointer alone: no mask goes up and _inGuide is left unchanged.
void UIGuider::showHandGuideTwoNumber(Vec3 pos1, Vec3 pos2) {
    if (GuideArrowController* a = GetOrCreateArrowGuide()) a->showHandGuideTwoNumber(pos1, pos2);
}

// Reads the kept Refs instead of the getters, so no page is opened just to be hidden. The custom
// mask is destroyed while the other pages stay for reuse, and an action still waiting on a mask is
// not run.
void UIGuider::Hide() {
    if (Node* custom = _customMask.get()) custom->destroy();
    if (GuideMaskController* m = _guideMaskController.get()) m->Hide();
    if (GuideArrowController* a = _guideArrowController.get()) a->Hide();
    if (GuideDialogController* d = _guideDialogController.get()) d->Hide();
    if (GuideDialog2Controller* d = _guideDialog2Controller.get()) d->Hide();
    if (GuideMaskWithTipController* t = _guideMaskWithTipController.get()) t->Hide();
    _inGuide = false;
}

} // namespace sl
