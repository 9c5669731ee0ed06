#pragma once
// The guide layer's mask overlays: three masks (circle, rectangle, rectangle that lets a drag
// through), one shown at a time; the with-tip variant adds a tip box.
#include <functional>
#include <string>

#include "foundation/ui/UIBase.h"
#include "foundation/ui/guide/GuideMaskBase.h"
#include "platform/ui/Text.h"

namespace sl {

class GuideMaskController : public UIGuideBase {
public:
    enum class MaskType { NoHole = 0, CircleHole = 1, RectHole = 2 };

    Ref<CircleGuideMask> circleMask;
    Ref<RectGuideMask> rectMask;
    Ref<RectGuideDragMask> rectDragMask;

    using UIBase::Init;
    // Both hide the three masks.
    virtual void Init();
    void Hide() override;

    void Show(Node* target, MaskType maskType, std::function<void()> onClickTarget, bool touchToHide,
              bool transparentMask);
    void Show(Vec2 worldPos, float width, float height, MaskType maskType, std::function<void()> onClickTarget,
              bool touchToHide, bool transparentMask);
    void ShowDrag(Node* target, IDragHandler* dragHandler, bool transparentMask, const std::string& dragItemTag);
    using UIBase::Show;

    std::string typeName() const override { return "GuideMaskController"; }

protected:
    void hideMasks();
};

class GuideMaskWithTipController : public GuideMaskController {
public:
    Ref<Node> tipNode;
    Ref<Text> contentLabel;

    void Init() override;
    void Hide() override;
    void Show(Vec2 worldPos, Vec2 rect, MaskType maskType, std::function<void()> onClickTarget, Vec3 tipPos,
              const std::string& content, bool touchAnyToHide, bool transparentMask, bool showPlayerIcon);
    using GuideMaskController::Show;

    std::string typeName() const override { return "GuideMaskWithTipController"; }
};

// The pop-in of a box: from a dot to 1.1, 0.95 and 1.
void popupAnim(Node* target);

} // namespace sl
