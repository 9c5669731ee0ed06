#pragma once
// UIGuider: the one entry point of the tutorial's overlays. It opens each overlay in the guide
// layer on first use and reuses it, and keeps inGuide, which stops popups from answering the
// back key while a guide is on screen (from the start of any guide until Hide).
#include <functional>
#include <string>

#include "foundation/core/Singleton.h"
#include "foundation/ui/guide/GuideArrowController.h"
#include "foundation/ui/guide/GuideDialogController.h"
#include "foundation/ui/guide/GuideMaskController.h"

namespace sl {

class UIGuider : public Singleton<UIGuider> {
public:
    using MaskType = GuideMaskController::MaskType;

    bool inGuide() const { return _inGuide; }

    void GuideRect(Node* target, std::function<void()> onClickRect, bool showHand, bool showArrow, Vec2 offset,
                   bool touchToHide, bool transparentMask);
    void GuideCircle(Node* target, std::function<void()> onClickCircle, bool showHand, bool showArrow, Vec2 offset,
                     bool touchToHide);
    void GuideRect(Vec2 worldPos, float width, float height, std::function<void()> onClickRect, bool showHand,
                   bool showArrow, Vec2 offset, bool touchToHide, float scale, bool transparentMask);
    // Always hides on a touch inside the hole and is never transparent.
    void GuideCircle(Vec2 worldPos, float width, float height, std::function<void()> onClickRect, bool showHand,
                     bool showArrow, Vec2 offset, bool touchToHide, float scale);
    void GuideWithTip(Vec2 worldPos, Vec2 rect, Vec3 tipPos, const std::string& tips, bool touchAny, bool showHand,
                      Vec2 offset, std::function<void()> onClickTarget, bool transparentMask, MaskType maskType,
                      float scale, bool showPlayerIcon);
    void showHandGuideTwoNumber(Vec3 pos1, Vec3 pos2);
    // Ends every guide.
    void Hide();

    GuideMaskController* GetOrCreateMaskGuide();
    GuideArrowController* GetOrCreateArrowGuide();
    GuideMaskWithTipController* GetOrCreateMaskGuideWithTip();
    GuideDialogController* getOrCreateDialogGuide();
    GuideDialog2Controller* getOrCreateDialogGuide2();

    // A scene object that Hide destroys; nothing in the game sets one.
    void setCustomMask(Node* mask) { _customMask = Ref<Node>(mask); }

private:
    std::function<void()> wrap(bool pointerShown, std::function<void()> action);
    void guideOverTarget(bool worldForm, Node* target, Vec2 worldPos, float w, float h, MaskType type,
                         std::function<void()> action, bool showHand, bool showArrow, Vec2 offset, bool touchToHide,
                         float scale, bool transparentMask);

    Ref<Node> _customMask;
    Ref<GuideMaskController> _guideMaskController;
    Ref<GuideArrowController> _guideArrowController;
    Ref<GuideDialogController> _guideDialogController;
    Ref<GuideDialog2Controller> _guideDialog2Controller;
    Ref<GuideMaskWithTipController> _guideMaskWithTipController;
    bool _inGuide = false;
};

} // namespace sl
