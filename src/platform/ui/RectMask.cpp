/*
 * Tests a world point against the enabled masks from a node up to the root, each in its own local
 * space; one miss hides it.
 */
#include "platform/ui/RectMask.h"

namespace sl {

bool passesMasks(const Node& node, Vec2 worldPoint) {
    for (const Node* n = &node; n; n = n->parent()) {
        auto* m = n->getComponent<RectMask>();
        if (!m || !m->enabled()) continue;
        const Vec2 local = n->inverseTransformPoint({worldPoint, 0}).xy();
        Rect r = n->rect();
        r = {r.x + m->padding.x, r.y + m->padding.y, r.width - 2 * m->padding.x, r.height - 2 * m->padding.y};
        if (!r.contains(local)) return false;
    }
    return true;
}

} // namespace sl
