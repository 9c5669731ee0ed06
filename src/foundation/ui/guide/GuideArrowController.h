#pragma once
// The guide pointer: a hand (with its own tap animation) or an arrow at a target, a looping
// drag from one target to another, or a two-point tap loop.
#include <functional>
#include <string>

#include "foundation/ui/UIBase.h"
#include "platform/anim/Sequence.h"
#include "platform/scene/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"

namespace sl {

class GuideArrowController : public UIGuideBase {
public:
    static constexpr Vec2 DEFAULT_OFFSET{0, 0};

    Ref<Image> handImage;
    Ref<Node> arrow;
    Ref<Node> handNode;
    Sequence handSeq; // the two-point tap loop

    using UIBase::Init;
    virtual void Init();
    void Hide() override;

    void Show(Node* target, bool handOrArrow) { Show(target, handOrArrow, DEFAULT_OFFSET); }
    void Show(Vec2 worldPos, bool handOrArrow) { Show(worldPos, handOrArrow, DEFAULT_OFFSET, 1.f); }
    void Show(Node* target, bool handOrArrow, Vec2 offset);
    void Show(Vec2 worldPos, bool handOrArrow, Vec2 offset, float scale);
    using UIBase::Show;
    void ShowDrag(Node* target1, Node* target2, float scale, bool enableAnim);
    void showHandGuideTwoNumber(Vec3 pos1, Vec3 pos2);

    bool isDragLooping() const { return _animSeq.isActive(); }
    std::string typeName() const override { return "GuideArrowController"; }

private:
    Canvas* canvas();
    void place(Vec3 world, bool handOrArrow, Vec2 offset);
    void setHandAlpha(float a);

    Ref<Canvas> _canvas;
    Sequence _animSeq; // the drag loop
};

// A touch layer that lets taps through: it runs its callback once on the first press and
// hands every event on to what lies under the pointer. Nothing sets a callback yet.
class GuideArrowMask : public ComponentOf<GuideArrowMask>,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler {
public:
    void SetTouchCallback(std::function<void()> onTouch) { _onTouch = std::move(onTouch); }
    void onPointerDown(PointerEventData& e) override;
    void onPointerUp(PointerEventData& e) override;
    void onPointerClick(PointerEventData& e) override;
    std::string typeName() const override { return "GuideArrowMask"; }

private:
    template <class I, class F> void PassEvent(PointerEventData& e, F call);
    std::function<void()> _onTouch;
};

class CustomGuideMaskController : public ComponentOf<CustomGuideMaskController> {
public:
    std::function<void()> OnClickSpin;
    void OnSpin() {
        if (OnClickSpin) OnClickSpin();
    }
    std::string typeName() const override { return "CustomGuideMaskController"; }
};

} // namespace sl
