#pragma once
// Guide masks: a dimming image with a see-through hole round a target (drawn by the hole
// material: "_Center" in canvas coordinates, "_Slider" for a circle, "_SliderX"/"_SliderY" for
// a rectangle). A tap inside the hole ends the mask and runs the guide's action (the action
// does the target's work: taps never pass through the mask).
#include <array>
#include <functional>
#include <string>

#include "foundation/ui/guide/GuideHoleMath.h"
#include "platform/anim/Timers.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"

namespace sl {

// The canvas point of a world point; with no canvas, world units scaled to canvas units.
Vec2 WorldToCanvasPos(const Canvas* canvas, Vec3 world);
// The canvas point under a pointer event.
Vec2 PointerToCanvasPos(const Canvas* canvas, const PointerEventData& e);

class GuideMaskBase : public Component, public IPointerClickHandler {
public:
    static constexpr float kMaskAlpha = 145.f / 255.f;

    Ref<Image> maskImage;
    guide::Corners corners{};
    Vec2 targetCenter;

    void awake() override;
    void onPointerClick(PointerEventData& e) override { OnPointerClick(e); }

    virtual void OnPointerClick(PointerEventData& e);
    virtual void SetTarget(Node* target, std::function<void()> onClickTarget, bool touchToHide, bool transparentMask);
    virtual void SetRect(Vec2 worldPos, float width, float height, std::function<void()> onClickTarget, bool touchToHide,
                         bool transparentMask);
    virtual void setTouchAnyToCallback(bool touchAnyToCallback, float closeTime);
    virtual void RefreshMask(bool transparent);
    virtual void Show();
    virtual void Hide();

    bool hasAction() const { return static_cast<bool>(_onClickTarget); }
    Canvas* canvas();
    Material* material();
    Vec2 toCanvas(Vec3 world) { return WorldToCanvasPos(canvas(), world); }
    guide::WorldToCanvas converter();

protected:
    // Hides the mask, then runs the action once.
    void takeAction();
    // Shader name of the hole this mask draws.
    virtual const char* holeShader() const = 0;

    std::function<void()> _onClickTarget;
    bool _touchToHide = false;
    bool _touchAnyToCallback = false;
    bool _canTouchAnyToClose = false;

private:
    Ref<Canvas> _canvas;
    std::shared_ptr<Material> _material; // the mask image's own, looked up once
    TimerHandle _guardTimer;
};

class CircleGuideMask : public ComponentOf<CircleGuideMask, GuideMaskBase> {
public:
    static constexpr float RADIUS_COMPENSATE = guide::RADIUS_COMPENSATE;
    void RefreshMask(bool transparent) override;
    void Show() override;
    float radius() const { return _radius; }
    std::string typeName() const override { return "CircleGuideMask"; }

protected:
    const char* holeShader() const override { return "GuideCircleHole"; }

private:
    float _radius = 0;
};

class RectGuideMask : public ComponentOf<RectGuideMask, GuideMaskBase> {
public:
    void RefreshMask(bool transparent) override;
    Vec2 halfExtents() const { return {_targetOffsetX, _targetOffsetY}; }
    std::string typeName() const override { return "RectGuideMask"; }

protected:
    const char* holeShader() const override { return "GuideRectHole"; }
    float _targetOffsetX = 0, _targetOffsetY = 0;
};

// A rectangle mask that lets one drag through: a drag that begins inside the hole reaches the
// target's drag handlers.
class RectGuideDragMask : public ComponentOf<RectGuideDragMask, RectGuideMask>,
                          public IBeginDragHandler,
                          public IDragHandler,
                          public IEndDragHandler,
                          public IPointerDownHandler,
                          public IPointerUpHandler {
public:
    void SetTarget(Node* target, IDragHandler* dragHandler, bool transparentMask, const std::string& dragItemTag);
    using RectGuideMask::SetTarget;

    void onBeginDrag(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void onEndDrag(PointerEventData& e) override;
    void onPointerDown(PointerEventData& e) override;
    void onPointerUp(PointerEventData& e) override;
    std::string typeName() const override { return "RectGuideDragMask"; }

private:
    // Raw: the target's handler interfaces; each is checked through its component's Ref.
    IBeginDragHandler* _targetBeginDragHandler = nullptr;
    IDragHandler* _targetDragHandler = nullptr;
    IEndDragHandler* _targetEndDragHandler = nullptr;
    Ref<Component> _targetComponent;
};

} // namespace sl
