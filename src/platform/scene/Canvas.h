#pragma once
// The canvas: design units 960 wide and screenHeight / (screenWidth / 960) high, y up, origin
// at the centre. World units are canvas units / 100 (the canvas node is scaled by 0.01).
// Screen pixels have their origin at the bottom-left.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace sl {

class Scene;

class Canvas : public ComponentOf<Canvas> {
public:
    static constexpr float kDesignWidth = 960.f;
    static constexpr float kWorldPerCanvas = 0.01f;

    static Vec2 sizeForScreen(int screenWidth, int screenHeight);

    // Sizes the canvas node for the screen and scales it to world units.
    void fitScreen(int screenWidth, int screenHeight);
    int screenWidth() const { return _screenWidth; }
    int screenHeight() const { return _screenHeight; }
    Vec2 size() const { return sizeForScreen(_screenWidth, _screenHeight); }
    float pixelsPerUnit() const { return _screenWidth / kDesignWidth; }

    Vec2 screenToCanvas(Vec2 screen) const;
    Vec2 canvasToScreen(Vec2 canvas) const;
    static Vec2 canvasToWorld(Vec2 canvas) { return canvas * kWorldPerCanvas; }
    static Vec2 worldToCanvas(Vec2 world) { return world / kWorldPerCanvas; }
    Vec2 screenToWorld(Vec2 screen) const { return canvasToWorld(screenToCanvas(screen)); }
    Vec2 worldToScreen(Vec2 world) const { return canvasToScreen(worldToCanvas(world)); }

    // The node's bounding rectangle on screen, in pixels.
    Rect screenRect(const Node& node) const;

    // The canvas of the current scene (the first live one), or null.
    static Canvas* main();

private:
    int _screenWidth = 540;
    int _screenHeight = 960;
};

// World-space bounding rectangle of a node's corners (z ignored).
Rect worldRect(const Node& node);
bool overlaps(const Node& a, const Node& b);
// Distance between the world positions (pivots) of two nodes, in world units.
float distance(const Node& a, const Node& b);

} // namespace sl
