/*
 * Finds the nodes under a screen point by converting it to world units once and walking the
 * scene's trees depth first. The walk gathers hits in drawing order, parents before children, and
 * raycastAll reverses them so the topmost comes first; raycast takes that one.
 */
#include "platform/input/Raycaster.h"

#include <algorithm>

#include "platform/scene/Canvas.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"

namespace sl {

namespace {
// The first active canvas in the order the search returns them; null makes both conversions fall
// back to a temporary canvas fitted to the screen size.
Canvas* sceneCanvas(Scene& scene) {
    for (Canvas* c : scene.findObjectsOfType<Canvas>())
        if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

void collect(Node* n, Vec2 world, std::vector<Node*>& hits) {
    // Returning here drops the whole subtree, whereas a graphic that fails a test below only loses
    // its own hit and the children are still searched.
    if (!n->isAlive() || !n->activeSelf() || n->isDestroying()) return;
    for (Graphic* g : n->getComponents<Graphic>()) {
        if (!g->enabled() || !g->raycastTarget()) continue;
        const Vec2 local = n->inverseTransformPoint({world, 0}).xy();
        if (!g->hitRect().contains(local)) continue;
        if (!passesMasks(*n, world)) continue;
        if (!CanvasGroup::effectiveBlocksRaycasts(*n)) continue;
        hits.push_back(n);
        // One hit per node is enough, even when several of its graphics hold the point.
        break;
    }
    for (auto& ch : n->children()) collect(ch.get(), world, hits);
}
} // namespace

Vec2 Raycaster::screenToWorld(Scene& scene, Vec2 p) {
    if (Canvas* c = sceneCanvas(scene)) return c->screenToWorld(p);
    Canvas tmp;
    tmp.fitScreen(scene.screenWidth(), scene.screenHeight());
    return tmp.screenToWorld(p);
}

Vec2 Raycaster::worldToScreen(Scene& scene, Vec2 w) {
    if (Canvas* c = sceneCanvas(scene)) return c->worldToScreen(w);
    Canvas tmp;
    tmp.fitScreen(scene.screenWidth(), scene.screenHeight());
    return tmp.worldToScreen(w);
}

std::vector<Node*> Raycaster::raycastAll(Scene& scene, Vec2 screenPoint) {
    const Vec2 world = screenToWorld(scene, screenPoint);
    std::vector<Node*> hits;
    for (Node* r : scene.roots()) collect(r, world, hits);
    // A root A with children B and C is collected as A, B, C and returned as C, B, A.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

Node* Raycaster::raycast(Scene& scene, Vec2 screenPoint) {
    auto all = raycastAll(scene, screenPoint);
    return all.empty() ? nullptr : all.front();
}

} // namespace sl
