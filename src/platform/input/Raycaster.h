#pragma once
// Pointer hits. A hit is a live node with an enabled Graphic that is a raycast target and
// whose rect holds the point; alpha does not matter. Sibling order is hit order: the last
// child (drawn last) is on top. Hits outside an ancestor RectMask, and hits on nodes under a
// CanvasGroup that does not block raycasts, do not count.
#include <vector>

#include "platform/core/Math.h"

namespace sl {

class Node;
class Scene;

class Raycaster {
public:
    // Every node hit at the screen point, topmost first.
    static std::vector<Node*> raycastAll(Scene& scene, Vec2 screenPoint);
    static Node* raycast(Scene& scene, Vec2 screenPoint);
    // Screen pixels to world units through the scene's main canvas (or the scene's screen
    // size when there is no canvas).
    static Vec2 screenToWorld(Scene& scene, Vec2 screenPoint);
    static Vec2 worldToScreen(Scene& scene, Vec2 worldPoint);
};

} // namespace sl
