/*
 * Combines the settings of the canvas groups that apply to a node, walking from it towards the
 * root on each query. Alpha is multiplied, so 0.5 under 0.5 gives 0.25; the two flags hold only if
 * each visited group sets them.
 */
#include "platform/ui/CanvasGroup.h"

namespace sl {

namespace {
template <class F> void walkGroups(const Node& node, F&& f) {
    for (const Node* n = &node; n; n = n->parent()) {
        bool stop = false;
        for (CanvasGroup* g : n->getComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            f(*g);
            // Stops after this node, so its remaining groups still count.
            if (g->ignoreParentGroups()) stop = true;
        }
        if (stop) return;
    }
}
} // namespace

float CanvasGroup::effectiveAlpha(const Node& node) {
    float a = 1;
    walkGroups(node, [&](CanvasGroup& g) { a *= g.alpha(); });
    return a;
}

bool CanvasGroup::effectiveInteractable(const Node& node) {
    bool on = true;
    walkGroups(node, [&](CanvasGroup& g) { on = on && g.interactable(); });
    return on;
}

bool CanvasGroup::effectiveBlocksRaycasts(const Node& node) {
    bool on = true;
    walkGroups(node, [&](CanvasGroup& g) { on = on && g.blocksRaycasts(); });
    return on;
}

} // namespace sl
