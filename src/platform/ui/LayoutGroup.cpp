/*
 * Computes sizes and positions for laid-out nodes. LayoutSystem first lets each enabled fitter
 * size its node, then lets each enabled group place its children. Both steps rest on
 * preferredSizeOf and the groups' preferredSize, which call each other down through nested groups.
 * Groups work in coordinates that start at their top-left corner with y growing downwards, and
 * place() converts these to the node's anchored position.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"

namespace sl {

// Collects the children that take part, in sibling order. The pointers are not owning, so use them
// only while the children live.
std::vector<Node*> LayoutGroup::layoutChildren() const {
    std::vector<Node*> out;
    if (!node()) return out;
    for (auto& ch : node()->children()) {
        if (!ch->isAlive() || !ch->activeSelf()) continue;
        if (auto* le = ch->getComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout) continue;
        out.push_back(ch.get());
    }
    return out;
}

// With both anchors on one point, the size delta is the size itself. The position is that of the
// pivot with y growing upwards, hence the minus sign: a 100x40 child with pivot (0.5, 0.5) placed
// at (10, 20) gets (60, -40).
void LayoutGroup::place(Node& child, float x, float y, Vec2 size) {
    child.setAnchors({0, 1}, {0, 1});
    child.setSizeDelta(size);
    const Vec2 p = child.pivot();
    child.setAnchoredPosition({x + size.x * p.x, -(y + size.y * (1 - p.y))});
}

float LayoutGroup::alignX(Alignment a) {
    switch (a) {
    case Alignment::UpperCenter: case Alignment::MiddleCenter: case Alignment::LowerCenter: return 0.5f;
    case Alignment::UpperRight: case Alignment::MiddleRight: case Alignment::LowerRight: return 1.f;
    default: return 0.f;
    }
}

float LayoutGroup::alignY(Alignment a) {
    switch (a) {
    case Alignment::MiddleLeft: case Alignment::MiddleCenter: case Alignment::MiddleRight: return 0.5f;
    case Alignment::LowerLeft: case Alignment::LowerCenter: case Alignment::LowerRight: return 1.f;
    default: return 0.f;
    }
}

// Starts from the current size, which an enabled group's content replaces. Text counts only if the
// node also has an enabled fitter; otherwise it keeps its current size. An enabled LayoutElement
// has the last word, axis by axis: 0 is a real override, a negative value is not.
Vec2 preferredSizeOf(const Node& n) {
    Vec2 s = n.size();
    if (auto* g = n.getComponent<LayoutGroup>(); g && g->enabled()) s = g->preferredSize();
    else if (auto* t = n.getComponent<Text>(); t && t->enabled()) {
        auto* f = n.getComponent<ContentSizeFitter>();
        if (f && f->enabled()) s = {t->preferredWidth(), t->preferredHeight()};
    }
    if (auto* le = n.getComponent<LayoutElement>(); le && le->enabled()) {
        if (le->preferredWidth >= 0) s.x = le->preferredWidth;
        if (le->preferredHeight >= 0) s.y = le->preferredHeight;
    }
    return s;
}

// Sums the children along the main axis and takes the largest across it. Three children 50 wide
// with spacing 10 and side paddings of 5 need 150 + 20 + 10 = 180.
Vec2 HorizontalOrVerticalLayoutGroup::preferredAlong(bool horizontal) const {
    const auto kids = layoutChildren();
    float along = 0, across = 0;
    for (Node* k : kids) {
        const Vec2 s = preferredSizeOf(*k);
        along += horizontal ? s.x : s.y;
        across = std::max(across, horizontal ? s.y : s.x);
    }
    // The check keeps kids.size() - 1 from wrapping around; an empty group needs just its padding.
    if (!kids.empty()) along += spacing * static_cast<float>(kids.size() - 1);
    const float padH = padding.left + padding.right, padV = padding.top + padding.bottom;
    return horizontal ? Vec2{along + padH, across + padV} : Vec2{across + padH, along + padV};
}

// Settles all sizes first, because expansion and alignment need the total, then places the
// children with a moving cursor.
void HorizontalOrVerticalLayoutGroup::arrangeAlong(bool horizontal) {
    auto kids = layoutChildren();
    if (!node() || kids.empty()) return;
    if (reverseArrangement) std::reverse(kids.begin(), kids.end());
    const Vec2 box = node()->size();
    const float innerW = box.x - padding.left - padding.right;
    const float innerH = box.y - padding.top - padding.bottom;
    const bool controlAlong = horizontal ? childControlWidth : childControlHeight;
    const bool controlAcross = horizontal ? childControlHeight : childControlWidth;
    const bool expandAlong = horizontal ? childForceExpandWidth : childForceExpandHeight;
    const bool expandAcross = horizontal ? childForceExpandHeight : childForceExpandWidth;

    std::vector<Vec2> sizes;
    float total = 0;
    for (Node* k : kids) {
        Vec2 s = (controlAlong || controlAcross) ? preferredSizeOf(*k) : k->size();
        // An axis the group does not control goes back to the child's current size, even when the
        // other axis uses the preferred one.
        if (!controlAlong) (horizontal ? s.x : s.y) = horizontal ? k->size().x : k->size().y;
        if (!controlAcross) (horizontal ? s.y : s.x) = horizontal ? k->size().y : k->size().x;
        sizes.push_back(s);
        total += horizontal ? s.x : s.y;
    }
    total += spacing * static_cast<float>(kids.size() - 1);
    const float inner = horizontal ? innerW : innerH;
    float extraEach = 0;
    if (expandAlong && total < inner) {
        if (controlAlong) {
            // With 300 inside and two children of 100 without spacing, each grows to 150. The
            // extra is then zeroed because the sizes already contain it.
            extraEach = (inner - total) / static_cast<float>(kids.size());
            for (auto& s : sizes) (horizontal ? s.x : s.y) += extraEach;
            extraEach = 0;
        } else {
            // Children keep their size; the free space spreads between them.
            extraEach = (inner - total) / static_cast<float>(kids.size());
        }
        // Expansion uses up the free space, so alignment along the main axis has no effect after
        // it.
        total = inner;
    }
    // Content that is too long is not shrunk: it starts at the leading padding and runs past the
    // far end.
    const float freeAlong = std::max(0.f, inner - total);
    float cursor = (horizontal ? padding.left + freeAlong * alignX(childAlignment)
                               : padding.top + freeAlong * alignY(childAlignment));
    for (size_t i = 0; i < kids.size(); ++i) {
        Vec2 s = sizes[i];
        const float innerAcross = horizontal ? innerH : innerW;
        if (expandAcross && controlAcross) (horizontal ? s.y : s.x) = innerAcross;
        const float acrossSize = horizontal ? s.y : s.x;
        const float freeAcross = innerAcross - acrossSize;
        const float alongSize = horizontal ? s.x : s.y;
        const float slot = alongSize + extraEach;
        // Centres the child in its slot. In the example above, children that keep their 100 sit 25
        // into slots of 150.
        const float at = cursor + (slot - alongSize) / 2;
        if (horizontal)
            place(*kids[i], at, padding.top + freeAcross * alignY(childAlignment), s);
        else
            place(*kids[i], padding.left + freeAcross * alignX(childAlignment), at, s);
        cursor += slot + spacing;
    }
}

// Returns {columns, rows}. A fixed count sets one side, at least 1, and the other is n divided by
// it, rounded up: 7 children in 3 columns take (7 + 2) / 3 = 3 rows.
std::pair<int, int> GridLayoutGroup::gridShape(int n) const {
    if (n <= 0) return {0, 0};
    int cols = 1, rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cols = std::max(1, constraintCount);
        rows = (n + cols - 1) / cols;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
        cols = (n + rows - 1) / rows;
    } else {
        const Vec2 box = node() ? node()->size() : Vec2{};
        // One spacing is added because k columns have only k - 1 gaps: 320 inside with cells of
        // 100 and spacing 10 gives 330 / 110 = 3. The small extra keeps rounding from losing a
        // column that fits exactly.
        const float w = box.x - padding.left - padding.right + spacing.x + 0.001f;
        cols = std::max(1, static_cast<int>(std::floor(w / (cellSize.x + spacing.x))));
        // Without this cap, alignment would count empty columns as part of the block.
        cols = std::min(cols, n);
        rows = (n + cols - 1) / cols;
    }
    if (constraint != Constraint::Flexible) {
        // Filled along the start axis: the shape follows the count.
        if (startAxis == StartAxis::Vertical && constraint == Constraint::FixedColumnCount) rows = (n + cols - 1) / cols;
    }
    return {cols, rows};
}

Vec2 GridLayoutGroup::preferredSize() const {
    const int n = static_cast<int>(layoutChildren().size());
    auto [cols, rows] = gridShape(n);
    // gridShape wraps at this same width, so the height is right only for the node's current
    // width.
    if (constraint == Constraint::Flexible && node()) {
        // Flexible grids are as wide as they are; only the height follows the content.
        return {node()->size().x, padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
    }
    return {padding.left + padding.right + cols * cellSize.x + std::max(0, cols - 1) * spacing.x,
            padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
}

void GridLayoutGroup::arrange() {
    auto kids = layoutChildren();
    if (!node() || kids.empty()) return;
    const int n = static_cast<int>(kids.size());
    auto [cols, rows] = gridShape(n);
    const Vec2 box = node()->size();
    const float usedW = cols * cellSize.x + (cols - 1) * spacing.x;
    const float usedH = rows * cellSize.y + (rows - 1) * spacing.y;
    // Aligns the grid as one block; a partly filled last row or column is not centred on its own.
    const float x0 = padding.left + (box.x - padding.left - padding.right - usedW) * alignX(childAlignment);
    const float y0 = padding.top + (box.y - padding.top - padding.bottom - usedH) * alignY(childAlignment);
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        int c, r;
        // In a grid of 3 columns and 2 rows, child 4 lands at column 1, row 1 when rows fill
        // first, and at column 2, row 0 when columns do.
        if (startAxis == StartAxis::Horizontal) {
            c = i % cols;
            r = i / cols;
        } else {
            r = i % rows;
            c = i / rows;
        }
        // Mirroring the finished cell index lets both fill orders serve all four corners.
        if (fromRight) c = cols - 1 - c;
        if (fromBottom) r = rows - 1 - r;
        place(*kids[static_cast<size_t>(i)], x0 + c * (cellSize.x + spacing.x), y0 + r * (cellSize.y + spacing.y), cellSize);
    }
}

// Any setting other than Unconstrained applies the preferred size. An enabled group takes
// precedence over a Text on the same node; with neither, the current size is kept.
void ContentSizeFitter::fit() {
    Node* n = node();
    if (!n) return;
    Vec2 want = n->size();
    if (auto* g = n->getComponent<LayoutGroup>(); g && g->enabled()) want = g->preferredSize();
    else if (auto* t = n->getComponent<Text>(); t && t->enabled()) {
        // An unconstrained width stays as it is and becomes the limit at which the text wraps
        // below.
        want.x = horizontalFit != Fit::Unconstrained ? t->preferredWidth() : want.x;
        if (verticalFit != Fit::Unconstrained) {
            // The height wraps at the width just decided.
            const Vec2 m = Text::measure(t->text(), t->style(), t->wrapping() ? want.x : 0.f);
            want.y = m.y;
        }
    }
    if (horizontalFit != Fit::Unconstrained) n->setSizeWithCurrentAnchors(Node::Axis::Horizontal, want.x);
    if (verticalFit != Fit::Unconstrained) n->setSizeWithCurrentAnchors(Node::Axis::Vertical, want.y);
}

namespace {
// Sizes go bottom-up (a fitter needs its children's sizes), placement top-down (a group's
// children must have their rects before they place their own children).
void fitPass(Node& n) {
    // An inactive node ends the walk here, so its whole subtree keeps its rects.
    if (!n.isAlive() || !n.activeSelf()) return;
    // Walks a copy of the child list, whose shared pointers keep the children alive even if the
    // list changes meanwhile.
    for (auto& ch : std::vector<std::shared_ptr<Node>>(n.children())) fitPass(*ch);
    for (auto* f : n.getComponents<ContentSizeFitter>())
        if (f->enabled()) f->fit();
}
void arrangePass(Node& n) {
    if (!n.isAlive() || !n.activeSelf()) return;
    for (auto* g : n.getComponents<LayoutGroup>())
        if (g->enabled()) g->arrange();
    for (auto& ch : std::vector<std::shared_ptr<Node>>(n.children())) arrangePass(*ch);
}
} // namespace

void LayoutSystem::runOn(Node& n) {
    fitPass(n);
    arrangePass(n);
}

void LayoutSystem::run(Scene& scene) {
    const auto roots = scene.rootsSnapshot();
    // Two separate loops, so every root is fitted before any group places children. Sizes that
    // arranging changes are not fitted again in this run.
    for (auto& r : roots) fitPass(*r);
    for (auto& r : roots) arrangePass(*r);
}

} // namespace sl
