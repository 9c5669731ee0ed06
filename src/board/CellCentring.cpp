#include "board/CellCentring.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "board/GridItem.h"
#include "platform/scene/Component.h"

namespace sl {

namespace {

// Where the container's layout put it, before any board moved it.
class LaidOutPlace : public ComponentOf<LaidOutPlace> {
public:
    explicit LaidOutPlace(Vec2 at) : anchoredPosition(at) {}
    Vec2 anchoredPosition;
};

} // namespace

void centreUsedCells(Node& container) {
    LaidOutPlace* place = container.getComponent<LaidOutPlace>();
    if (!place) place = container.addComponent<LaidOutPlace>(container.anchoredPosition());
    constexpr float inf = std::numeric_limits<float>::infinity();
    float left = inf, right = -inf, bottom = inf, top = -inf;
    for (const auto& child : container.children()) {
        const GridItem* cell = child->getComponent<GridItem>();
        if (!cell) continue;
        // The cell's square (its root node), seen from the container.
        const Node* square = cell->rootNode ? cell->rootNode.get() : child.get();
        for (const Vec3& corner : square->worldCorners()) {
            const Vec3 p = container.inverseTransformPoint(corner);
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            bottom = std::min(bottom, p.y);
            top = std::max(top, p.y);
        }
    }
    Vec2 shift{0, 0};
    if (left <= right) {
        const Rect own = container.rect();
        // Whole design units, so that cells keep landing where they would on the pixel grid.
        shift = {std::round(own.center().x - (left + right) / 2), std::round(own.center().y - (bottom + top) / 2)};
    }
    container.setAnchoredPosition(place->anchoredPosition + shift);
}

} // namespace sl
