#pragma once
// ScrollView: a content node dragged inside a viewport, horizontally and/or vertically, with
// inertia after release and an elastic (or clamped) edge. Positions are in the content's
// parent's units (canvas units under a canvas). The viewport clips when `clipping` is set
// (the back end reads it, and hits outside it are dropped).
#include "platform/scene/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEvents.h"

namespace sl {

class ScrollView : public ComponentOf<ScrollView>,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class Movement { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    bool horizontal = false;
    bool vertical = true;
    Movement movementType = Movement::Elastic;
    float elasticity = 0.1f;      // seconds to settle back inside
    bool inertia = true;
    float decelerationRate = 0.135f; // velocity kept after one second
    bool clipping = true;

    Node* content() const { return _content.get(); }
    void setContent(Node* n) { _content = Ref<Node>(n); }
    // The clipping rect; the scroll view's own node when unset.
    Node* viewport() const { return _viewport ? _viewport.get() : node(); }
    void setViewport(Node* n) { _viewport = Ref<Node>(n); }

    Vec2 velocity() const { return _velocity; }
    void setVelocity(Vec2 v) { _velocity = v; }
    void stopMovement() { _velocity = {}; }
    bool isDragging() const { return _dragging; }
    // 0..1 along each axis: 0 left/bottom, 1 right/top.
    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 p);
    // How far the content pokes out of the viewport (0 inside the bounds).
    Vec2 overshoot() const;
    Signal<Vec2>& onValueChanged() { return _onValueChanged; }

    void onInitializePotentialDrag(PointerEventData& e) override;
    void onBeginDrag(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void onEndDrag(PointerEventData& e) override;
    void lateUpdate() override;
    // One step of inertia and elasticity; lateUpdate calls it with the frame's unscaled delta.
    virtual void step(float dt);
    void remapRefs(const CloneMap& map) override {
        map.remap(_content);
        map.remap(_viewport);
    }

protected:
    // Screen pixels to content-parent units.
    Vec2 screenDeltaToLocal(Vec2 screenDelta) const;
    Rect contentBoundsInViewport() const;
    void moveContent(Vec2 delta);

    Ref<Node> _content;
    Ref<Node> _viewport;
    Vec2 _velocity;
    bool _dragging = false;
    Vec2 _lastContentPos;
    Signal<Vec2> _onValueChanged;
};

} // namespace sl
