/*
 * Keeps a target's world corners, turns them into hole parameters for the mask's material, and
 * tests taps against the same corners. SetTarget and SetRect store the corners and the action,
 * then call the virtual RefreshMask, where the base sets colour and centre and each shape adds its
 * size. A tap that counts goes through takeAction, which hides the mask and uses up the action.
 * The drag mask has no action of its own and forwards drag events to a handler instead.
 */
#include "foundation/ui/guide/GuideMaskBase.h"

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"

namespace sl {

Vec2 WorldToCanvasPos(const Canvas* canvas, Vec3 world) {
    if (canvas && canvas->node()) return canvas->node()->inverseTransformPoint(world).xy();
    return Canvas::worldToCanvas(world.xy());
}

Vec2 PointerToCanvasPos(const Canvas* canvas, const PointerEventData& e) {
    if (!canvas) return {};
    return WorldToCanvasPos(canvas, Vec3(canvas->screenToWorld(e.position), 0));
}

void GuideMaskBase::awake() {
    if (!maskImage) maskImage = Ref<Image>(getComponent<Image>());
}

// Looked up among the parents on first use and then kept; while none is found, the next call
// searches again.
Canvas* GuideMaskBase::canvas() {
    if (!_canvas && node()) _canvas = Ref<Canvas>(node()->getComponentInParent<Canvas>());
    return _canvas.get();
}

Material* GuideMaskBase::material() {
    if (!_material) {
        Image* img = maskImage.get();
        if (!img) img = getComponent<Image>();
        if (img) {
            // The image gets its own material with the hole shader before the pointer is kept,
            // since the hole parameters are written to that material.
            img->ownMaterial(holeShader());
            _material = img->material();
        }
    }
    return _material.get();
}

guide::WorldToCanvas GuideMaskBase::converter() {
    // The function holds its own Ref to the canvas, so it does not reach back into the mask.
    Ref<Canvas> c(canvas());
    return [c](Vec3 w) { return WorldToCanvasPos(c.get(), w); };
}

void GuideMaskBase::SetTarget(Node* target, std::function<void()> onClickTarget, bool touchToHide, bool transparentMask) {
    _onClickTarget = std::move(onClickTarget);
    _touchToHide = touchToHide;
    // Without a target the hole goes round the mask's own node. The corners are a snapshot: a
    // target that moves later needs another SetTarget.
    Node* of = target ? target : node();
    if (of) corners = of->worldCorners();
    RefreshMask(transparentMask);
}

void GuideMaskBase::SetRect(Vec2 worldPos, float width, float height, std::function<void()> onClickTarget,
                            bool touchToHide, bool transparentMask) {
    _onClickTarget = std::move(onClickTarget);
    _touchToHide = touchToHide;
    corners = guide::rectCorners(worldPos, width, height);
    RefreshMask(transparentMask);
}

void GuideMaskBase::RefreshMask(bool transparent) {
    // A transparent mask only loses its dimming; the hole and the tap test work as before.
    if (Image* img = maskImage.get()) img->setColor(Color(0, 0, 0, transparent ? 0.f : kMaskAlpha));
    targetCenter = toCanvas(guide::centerWorld(corners));
    if (Material* m = material()) m->setVector("_Center", {targetCenter.x, targetCenter.y, 0, 0});
}

// Starts touch-anywhere mode with a guard: taps count only once closeTime has passed, so a tap
// meant for the previous screen does not close the mask at once. Cancelling the earlier timer
// keeps it from lifting the new guard too soon.
void GuideMaskBase::setTouchAnyToCallback(bool touchAnyToCallback, float closeTime) {
    _canTouchAnyToClose = false;
    _touchAnyToCallback = touchAnyToCallback;
    _guardTimer.cancel();
    Ref<GuideMaskBase> self(this);
    _guardTimer = Timers::after(Owner(this), closeTime, [self] {
        if (self) self->_canTouchAnyToClose = true;
    });
}

void GuideMaskBase::Show() {
    if (node()) node()->setActive(true);
}

void GuideMaskBase::Hide() {
    if (node()) node()->setActive(false);
}

void GuideMaskBase::takeAction() {
    Hide();
    // Hiding and emptying the member come first, so an action that shows this mask again with a
    // new target keeps both the mask and the new action.
    auto action = std::move(_onClickTarget);
    _onClickTarget = nullptr;
    if (action) action();
}

void GuideMaskBase::OnPointerClick(PointerEventData& e) {
    // Touch-anywhere mode overrides _touchToHide and skips the hole test; a tap during the guard
    // time is dropped.
    if (_touchAnyToCallback) {
        if (_canTouchAnyToClose) takeAction();
        return;
    }
    if (!_touchToHide) return;
    const Vec2 p = PointerToCanvasPos(canvas(), e);
    Log::info(format("[GuideMaskBase]: clicked mask. {0}", "(" + format("{0}, {1}", p.x, p.y) + ")"));
    if (guide::insideStrict(p, corners, converter())) {
        Log::info("[GuideMaskBase]: clicked target.");
        takeAction();
    } else {
        Log::info("[GuideMaskBase]: clicked outside target.");
    }
}

void CircleGuideMask::RefreshMask(bool transparent) {
    GuideMaskBase::RefreshMask(transparent);
    _radius = guide::circleRadius(corners, converter());
    // A target 60 by 80 in canvas units has a diagonal of 100, so _radius is 50 and the shader
    // gets 55.
    if (Material* m = material()) m->setFloat("_Slider", _radius + RADIUS_COMPENSATE);
}

// Call this before SetTarget or SetRect: it closes the hole, so calling it afterwards would wipe
// out the radius just set.
void CircleGuideMask::Show() {
    GuideMaskBase::Show();
    // No hole until a target is set.
    if (Material* m = material()) m->setFloat("_Slider", 0.f);
}

void RectGuideMask::RefreshMask(bool transparent) {
    GuideMaskBase::RefreshMask(transparent);
    const Vec2 h = guide::rectHalfExtents(corners, converter());
    _targetOffsetX = h.x;
    _targetOffsetY = h.y;
    if (Material* m = material()) {
        m->setFloat("_SliderX", _targetOffsetX);
        m->setFloat("_SliderY", _targetOffsetY);
    }
}

void RectGuideDragMask::SetTarget(Node* target, IDragHandler* dragHandler, bool transparentMask,
                                  const std::string& dragItemTag) {
    // No action and no touch-to-hide: a tap in the hole does not end this mask.
    GuideMaskBase::SetTarget(target, nullptr, false, transparentMask);
    _targetDragHandler = dragHandler;
    // The handler is a raw pointer, so its component is kept as a Ref to tell whether it still
    // exists. The begin and end handlers stay null if the object does not implement them.
    auto* owner = dynamic_cast<Component*>(dragHandler);
    _targetComponent = Ref<Component>(owner);
    _targetBeginDragHandler = dynamic_cast<IBeginDragHandler*>(dragHandler);
    _targetEndDragHandler = dynamic_cast<IEndDragHandler*>(dragHandler);
    if (node()) node()->setTag(dragItemTag);
}

void RectGuideDragMask::onPointerDown(PointerEventData&) {
    // While the press lasts the mask image takes no raycasts, so they can reach what lies beneath;
    // onPointerUp must turn this back on for the mask to catch the next press.
    if (Image* img = maskImage.get()) img->setRaycastTarget(false);
}

void RectGuideDragMask::onPointerUp(PointerEventData&) {
    if (Image* img = maskImage.get()) img->setRaycastTarget(true);
}

void RectGuideDragMask::onBeginDrag(PointerEventData& e) {
    if (!_targetComponent || !_targetBeginDragHandler) return;
    // The start point must lie strictly inside the hole, or the target is not told that a drag
    // began.
    if (guide::insideStrict(PointerToCanvasPos(canvas(), e), corners, converter())) _targetBeginDragHandler->onBeginDrag(e);
}

void RectGuideDragMask::onDrag(PointerEventData& e) {
    if (_targetComponent && _targetDragHandler) _targetDragHandler->onDrag(e);
}

void RectGuideDragMask::onEndDrag(PointerEventData& e) {
    if (_targetComponent && _targetEndDragHandler) _targetEndDragHandler->onEndDrag(e);
}

} // namespace sl
