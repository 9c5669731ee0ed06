/*
 * Moves the content under the pointer, then lets it coast or spring back after release. onDrag
 * turns pixels into content-parent units and tracks _velocity, which step uses up once the drag is
 * over. Both move the content through moveContent, which applies the axis locks, the clamped edge
 * and the change signal. overshoot supplies the distance back to the bounds for damping, clamping
 * and the spring.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Time.h"
#include "platform/scene/Canvas.h"

namespace sl {

Vec2 ScrollView::screenDeltaToLocal(Vec2 d) const {
    Node* c = content();
    if (!c) return d;
    Vec2 world = d;
    // Without a main canvas, pixels are taken as world units.
    if (Canvas* cv = Canvas::main()) world = Canvas::canvasToWorld(d / cv->pixelsPerUnit());
    // World vector into the content's parent's space.
    if (Node* p = c->parent()) return p->worldMatrix().inverse().applyVector(world);
    return world;
}

Rect ScrollView::contentBoundsInViewport() const {
    Node* c = content();
    Node* v = viewport();
    if (!c || !v) return {};
    const auto corners = c->worldCorners();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    // Taking the extremes of all four corners gives an upright box even when the content is
    // rotated or scaled against the viewport.
    for (const auto& w : corners) {
        const Vec2 p = v->inverseTransformPoint(w).xy();
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Positive x: the content must move right to come back inside.
Vec2 ScrollView::overshoot() const {
    Node* v = viewport();
    if (!content() || !v) return {};
    const Rect b = contentBoundsInViewport();
    const Rect vr = v->rect();
    // For a viewport spanning 0 to 100, content from 20 to 220 gives -20 and content from -150 to
    // 50 gives 50. Content from 20 to 60 fits and gives 0.
    auto axis = [](float cMin, float cMax, float vMin, float vMax) {
        if (cMax - cMin <= vMax - vMin) {
            // Smaller content stays wholly inside.
            if (cMin < vMin) return vMin - cMin;
            if (cMax > vMax) return vMax - cMax;
            return 0.f;
        }
        // Larger content always covers the viewport.
        if (cMin > vMin) return vMin - cMin;
        if (cMax < vMax) return vMax - cMax;
        return 0.f;
    };
    Vec2 o{axis(b.x, b.xMax(), vr.x, vr.xMax()), axis(b.y, b.yMax(), vr.y, vr.yMax())};
    if (!horizontal) o.x = 0;
    if (!vertical) o.y = 0;
    return o;
}

void ScrollView::moveContent(Vec2 delta) {
    Node* c = content();
    if (!c) return;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    if (delta.x == 0 && delta.y == 0) return;
    c->setAnchoredPosition(c->anchoredPosition() + delta);
    if (movementType == Movement::Clamped) {
        // Measured after the move, so the correction takes back just the part that went past the
        // edge.
        const Vec2 o = overshoot();
        c->setAnchoredPosition(c->anchoredPosition() + o);
    }
    _onValueChanged.invoke(normalizedPosition());
}

Vec2 ScrollView::normalizedPosition() const {
    Node* v = viewport();
    if (!content() || !v) return {};
    const Rect b = contentBoundsInViewport();
    const Rect vr = v->rect();
    // Content 300 wide in a viewport of 100 has a range of 200; with its left edge 50 before the
    // viewport's, the result is 0.25. Elastic content past an edge gives values outside 0..1.
    auto axis = [](float cMin, float cSize, float vMin, float vSize) {
        const float range = cSize - vSize;
        if (range <= 0) return 0.f;
        return (vMin - cMin) / range;
    };
    return {axis(b.x, b.width, vr.x, vr.width), axis(b.y, b.height, vr.y, vr.height)};
}

void ScrollView::setNormalizedPosition(Vec2 p) {
    Node* v = viewport();
    if (!content() || !v) return;
    const Rect b = contentBoundsInViewport();
    const Rect vr = v->rect();
    Vec2 move;
    // Solves normalizedPosition for the content's edge, then subtracts where that edge is now. An
    // axis on which the content fits does not move.
    if (horizontal && b.width > vr.width) move.x = (vr.x - p.x * (b.width - vr.width)) - b.x;
    if (vertical && b.height > vr.height) move.y = (vr.y - p.y * (b.height - vr.height)) - b.y;
    // Viewport units to content-parent units.
    const Vec3 w0 = v->transformPoint({0, 0, 0}), w1 = v->transformPoint({move, 0});
    Vec2 local = Vec2{w1.x - w0.x, w1.y - w0.y};
    if (Node* par = content()->parent()) local = par->worldMatrix().inverse().applyVector(local);
    moveContent(local);
}

void ScrollView::onInitializePotentialDrag(PointerEventData&) { _velocity = {}; }

void ScrollView::onBeginDrag(PointerEventData&) {
    _dragging = true;
    _velocity = {};
    if (content()) _lastContentPos = content()->anchoredPosition();
}

void ScrollView::onDrag(PointerEventData& e) {
    if (!_dragging || !content()) return;
    Vec2 d = screenDeltaToLocal(e.delta);
    if (movementType == Movement::Elastic) {
        // Resistance grows as the content leaves the bounds.
        const Vec2 o = overshoot();
        const Vec2 vs = viewport() ? viewport()->size() : Vec2{1, 1};
        auto damp = [](float delta, float over, float size) {
            // Moves back towards the bounds keep full speed. Outward ones start at half speed and
            // get slower: 20 units out in a viewport of 100 scales the delta by about 0.45.
            if (over == 0 || size <= 0 || (delta > 0) == (over > 0)) return delta;
            return delta * (1.f / (std::fabs(over) * 0.55f / size + 1.f)) * 0.5f;
        };
        d = {damp(d.x, o.x, vs.x), damp(d.y, o.y, vs.y)};
    }
    moveContent(d);
    const float dt = std::max(Time::unscaledDeltaTime(), 1e-4f);
    const Vec2 now = content()->anchoredPosition();
    // Taken from where the content really went, after damping and clamping, so pushing against a
    // clamped edge builds up no speed. Blending in half of each new sample evens out jitter
    // between events.
    const Vec2 v = (now - _lastContentPos) / dt;
    _velocity = Vec2::lerp(_velocity, v, 0.5f);
    _lastContentPos = now;
}

void ScrollView::onEndDrag(PointerEventData&) {
    _dragging = false;
    if (!inertia) _velocity = {};
}

// Unscaled time keeps scrolling alive when game time is slowed or paused.
void ScrollView::lateUpdate() { step(Time::unscaledDeltaTime()); }

void ScrollView::step(float dt) {
    Node* c = content();
    if (!c || _dragging || dt <= 0) return;
    const Vec2 o = overshoot();
    Vec2 move;
    for (int axis = 0; axis < 2; ++axis) {
        float& vel = axis == 0 ? _velocity.x : _velocity.y;
        const float over = axis == 0 ? o.x : o.y;
        float& m = axis == 0 ? move.x : move.y;
        if (movementType == Movement::Elastic && over != 0) {
            // Critically damped return over `elasticity` seconds.
            const float k = std::min(1.f, dt / std::max(elasticity, 1e-3f));
            // Each frame closes a share of the gap: with dt 0.016 and elasticity 0.1, 16 of 100
            // units. The cap of 1 on k stops a long frame from carrying the content past the edge.
            m = over * k;
            vel = 0;
            // A shrinking share would never quite reach the edge, so the last bit is covered in
            // one go.
            if (std::fabs(over - m) < 0.01f) m = over;
        } else if (inertia) {
            // Raising the rate to dt makes the decay independent of frame rate: at 0.135, a speed
            // of 1000 is 135 after one second, however many steps that took.
            vel *= std::pow(decelerationRate, dt);
            if (std::fabs(vel) < 1) vel = 0;
            m = vel * dt;
        } else {
            vel = 0;
        }
    }
    if (move.x != 0 || move.y != 0) moveContent(move);
}

} // namespace sl
