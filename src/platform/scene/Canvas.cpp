/*
 * Converts between screen pixels, centred canvas units and world units, and measures nodes by
 * their bounding rectangles. The conversions work from the screen size that fitScreen stored, not
 * from the canvas node's transform.
 */
#include "platform/scene/Canvas.h"

#include <algorithm>

#include "platform/scene/Scene.h"

namespace sl {

Vec2 Canvas::sizeForScreen(int screenWidth, int screenHeight) {
    // At least 1, to keep the division below away from zero. A 1920 by 1080 screen has 2 pixels
    // per unit and gives 960 by 540.
    const float w = static_cast<float>(std::max(1, screenWidth));
    return {kDesignWidth, static_cast<float>(screenHeight) / (w / kDesignWidth)};
}

void Canvas::fitScreen(int screenWidth, int screenHeight) {
    _screenWidth = std::max(1, screenWidth);
    _screenHeight = std::max(1, screenHeight);
    if (Node* n = node()) {
        // Anchors at a single point make the node's size equal its size delta, whatever the
        // parent's size.
        n->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        n->setPivot({0.5f, 0.5f});
        n->setSizeDelta(size());
        n->setLocalScale({kWorldPerCanvas, kWorldPerCanvas, kWorldPerCanvas});
        n->setLocalPosition({0, 0, 0});
        n->setLocalEulerZ(0);
    }
}

Vec2 Canvas::screenToCanvas(Vec2 screen) const {
    const Vec2 s = size();
    // On a 1920 by 1080 screen, pixel (0, 0) becomes (0, 0) - (480, 270) = (-480, -270).
    return screen / pixelsPerUnit() - s / 2;
}

Vec2 Canvas::canvasToScreen(Vec2 canvas) const {
    const Vec2 s = size();
    return (canvas + s / 2) * pixelsPerUnit();
}

Rect Canvas::screenRect(const Node& node) const {
    const Rect w = worldRect(node);
    const Vec2 a = worldToScreen({w.x, w.y});
    const Vec2 b = worldToScreen({w.xMax(), w.yMax()});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

Canvas* Canvas::main() {
    for (Canvas* c : Scene::current().findObjectsOfType<Canvas>())
        if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

Rect worldRect(const Node& node) {
    const auto c = node.worldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool overlaps(const Node& a, const Node& b) { return worldRect(a).overlaps(worldRect(b)); }

float distance(const Node& a, const Node& b) { return Vec3::distance(a.position(), b.position()); }

} // namespace sl
