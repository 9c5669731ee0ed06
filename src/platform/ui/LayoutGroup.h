#pragma once
// Layout groups own their children's rects: the layout pass (LayoutSystem) places the active
// children of a node with a group, in sibling order. ContentSizeFitter sizes a node to its
// preferred size (a group's content, or a Text's text). LayoutElement lets a child override
// its preferred size or stay out of the layout.
#include "platform/scene/Component.h"

namespace sl {

class Scene;

enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const Padding&) const = default;
};

class LayoutElement : public ComponentOf<LayoutElement> {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1;  // -1: not set
    float preferredHeight = -1;
};

class LayoutGroup : public Component {
public:
    Padding padding;
    Alignment childAlignment = Alignment::UpperLeft;

    // Places the children inside this node's rect.
    virtual void arrange() = 0;
    // Size this group would need for its content.
    virtual Vec2 preferredSize() const = 0;

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup&) = default;
    std::vector<Node*> layoutChildren() const;
    // Puts a child's rect with its top-left corner at (x, y) from the group's top-left,
    // y growing downwards; sets its anchors to the top-left of the group.
    static void place(Node& child, float x, float y, Vec2 size);
    // Fraction of the free space that goes before the content, by alignment.
    static float alignX(Alignment a);
    static float alignY(Alignment a); // 0 top, 1 bottom
};

// Preferred size of a child for layout purposes: its LayoutElement, its own group or fitter's
// content, its Text, or its current size.
Vec2 preferredSizeOf(const Node& node);

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;  // set children's widths to their preferred widths
    bool childControlHeight = false;
    bool childForceExpandWidth = false; // share leftover space among children
    bool childForceExpandHeight = false;
    bool reverseArrangement = false;

protected:
    HorizontalOrVerticalLayoutGroup() = default;
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;
    void arrangeAlong(bool horizontal);
    Vec2 preferredAlong(bool horizontal) const;
};

class HorizontalLayoutGroup : public ComponentOf<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    void arrange() override { arrangeAlong(true); }
    Vec2 preferredSize() const override { return preferredAlong(true); }
};

class VerticalLayoutGroup : public ComponentOf<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    void arrange() override { arrangeAlong(false); }
    Vec2 preferredSize() const override { return preferredAlong(false); }
};

class GridLayoutGroup : public ComponentOf<GridLayoutGroup, LayoutGroup> {
public:
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class StartAxis { Horizontal = 0, Vertical = 1 };

    Vec2 cellSize{100, 100};
    Vec2 spacing;
    Corner startCorner = Corner::UpperLeft;
    StartAxis startAxis = StartAxis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void arrange() override;
    Vec2 preferredSize() const override;
    // Columns and rows used for n children in the current rect.
    std::pair<int, int> gridShape(int n) const;
};

class ContentSizeFitter : public ComponentOf<ContentSizeFitter> {
public:
    enum class Fit { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
    Fit horizontalFit = Fit::Unconstrained;
    Fit verticalFit = Fit::Unconstrained;
    void fit();
};

// The layout pass over a scene: for every active node, children first, a fitter sizes the node
// and then its group places its children.
class LayoutSystem {
public:
    static void run(Scene& scene);
    static void runOn(Node& root);
};

} // namespace sl
