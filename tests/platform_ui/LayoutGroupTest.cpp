/*
 * Lays out small node trees in an engine harness and compares the resulting rectangles, then
 * checks text sizing with a measuring function of its own. The layout tests configure a group, add
 * children and run a frame before they read positions, because the frame is what applies the
 * layout. Positions are converted to offsets from the group's top-left corner, so the expected
 * numbers add up directly from padding, sizes and spacing.
 */
#include <gtest/gtest.h>

#include "platform/layout/Engine.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "testkit/EngineHarness.h"

namespace sl {
namespace {

// The rect of a child relative to its group's top-left corner, y growing down: {x, y, w, h}.
Rect fromTopLeft(const Node& group, const Node& child) {
    const Rect g = group.rect();
    // Corner 1 serves as the upper left and corner 3 as the lower right; these two fix the
    // rectangle.
    const auto c = child.worldCorners();
    const Vec3 ul = group.inverseTransformPoint(c[1]);
    const Vec3 lr = group.inverseTransformPoint(c[3]);
    // Local y grows upward, so the offset is measured down from yMax. In a group spanning
    // -150..150 by -50..50, corners (-70, 20) and (-20, -20) give {80, 30, 50, 40}.
    return {ul.x - g.x, g.yMax() - ul.y, lr.x - ul.x, ul.y - lr.y};
}

// The small tolerance absorbs rounding from the trip through world space and back.
void expectRect(Rect got, Rect want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.width, want.width, 1e-3f) << what;
    EXPECT_NEAR(got.height, want.height, 1e-3f) << what;
}

Node* kid(Node* parent, const char* name, Vec2 size) {
    Node* n = Node::create(name, parent);
    n->setSizeDelta(size);
    return n;
}

TEST(LayoutGroups, HorizontalPlacesInSiblingOrderWithPaddingSpacingAndAlignment) {
    test::EngineHarness h;
    Node* row = kid(h.canvas(), "Row", {300, 100});
    auto* g = row->addComponent<HorizontalLayoutGroup>();
    g->padding = {10, 10, 5, 5};
    g->spacing = 20;
    g->childAlignment = Alignment::MiddleCenter;
    Node* a = kid(row, "A", {50, 40});
    Node* b = kid(row, "B", {70, 60});
    // An inactive child must take neither room nor spacing; at 999 wide it would upset every
    // number below.
    Node* skipped = kid(row, "Off", {999, 999});
    skipped->setActive(false);
    h.frame();
    // Content 50 + 20 + 70 = 140 in 280 of inner width: 70 free on each side.
    expectRect(fromTopLeft(*row, *a), {80, 30, 50, 40}, "A");
    // A starts at 10 + 70 = 80, so B starts at 80 + 50 + 20 = 150. Vertically 90 remain inside the
    // padding, and B sits at 5 + (90 - 60) / 2 = 20.
    expectRect(fromTopLeft(*row, *b), {150, 20, 70, 60}, "B");
    // Width is 140 of content plus 20 of padding; height is the tallest child, 60, plus 10.
    EXPECT_EQ(g->preferredSize(), (Vec2{160, 70}));
}

TEST(LayoutGroups, VerticalControlsAndExpandsChildren) {
    test::EngineHarness h;
    Node* col = kid(h.canvas(), "Col", {200, 300});
    auto* g = col->addComponent<VerticalLayoutGroup>();
    g->spacing = 10;
    // Width is controlled and expanded, so both children get the full 200. Height is not
    // controlled: A keeps 100, and B starts at 100 + 10 = 110.
    g->childControlWidth = true;
    g->childForceExpandWidth = true;
    Node* a = kid(col, "A", {50, 100});
    Node* b = kid(col, "B", {80, 50});
    h.frame();
    expectRect(fromTopLeft(*col, *a), {0, 0, 200, 100}, "A");
    expectRect(fromTopLeft(*col, *b), {0, 110, 200, 50}, "B");
}

TEST(LayoutGroups, GridWithFixedColumnsAndStartCorner) {
    struct Case {
        const char* name;
        GridLayoutGroup::Corner corner;
        GridLayoutGroup::StartAxis axis;
        Rect third; // where child #2 goes
    };
    // Cells repeat every 40 + 5 = 45 units. With two columns filled by rows, child 2 opens the
    // second row at y 45, on the side of the start corner. Filled by columns, children 0 and 1
    // take the first column and child 2 tops the second.
    const Case cases[] = {
        {"rows from the top left", GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::StartAxis::Horizontal, {0, 45, 40, 40}},
        {"from the top right", GridLayoutGroup::Corner::UpperRight, GridLayoutGroup::StartAxis::Horizontal, {45, 45, 40, 40}},
        {"columns first", GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::StartAxis::Vertical, {45, 0, 40, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::EngineHarness h;
        Node* grid = kid(h.canvas(), "Grid", {85, 85});
        auto* g = grid->addComponent<GridLayoutGroup>();
        g->cellSize = {40, 40};
        g->spacing = {5, 5};
        g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        g->constraintCount = 2;
        g->startCorner = c.corner;
        g->startAxis = c.axis;
        // The 1 x 1 size is a decoy: the group must replace it with cellSize.
        for (int i = 0; i < 4; ++i) kid(grid, "Cell", {1, 1});
        h.frame();
        expectRect(fromTopLeft(*grid, *grid->child(2)), c.third, "third");
        EXPECT_EQ(grid->child(0)->sizeDelta(), (Vec2{40, 40}));
    }
}

TEST(LayoutGroups, FitterGrowsAListToItsContent) {
    test::EngineHarness h;
    Node* list = kid(h.canvas(), "List", {200, 10});
    auto* g = list->addComponent<VerticalLayoutGroup>();
    g->padding = {0, 0, 8, 8};
    g->spacing = 4;
    list->addComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::Fit::PreferredSize;
    for (int i = 0; i < 3; ++i) kid(list, "Item", {200, 30});
    h.frame();
    EXPECT_FLOAT_EQ(list->size().y, 8 + 30 * 3 + 4 * 2 + 8);
    // A child added after the first layout must make the list grow on the next frame, from 114 to
    // 148.
    Node::create("Late", list)->setSizeDelta({200, 30});
    h.frame();
    EXPECT_FLOAT_EQ(list->size().y, 8 + 30 * 4 + 4 * 3 + 8);
}

TEST(Text, PreferredWidthUsesTheInstalledMeasure) {
    test::EngineHarness h;
    Node* n = kid(h.canvas(), "Label", {100, 40});
    auto* t = n->addComponent<Text>();
    t->setText("abcd");
    t->setFontSize(20);
    // No measure is installed yet, so the width is an estimate of which only the sign is checked.
    const float crude = t->preferredWidth();
    EXPECT_GT(crude, 0);
    // Each character is as wide as the font size, so four at size 20 give 80.
    Text::setMeasure([](const std::string& s, const TextStyle& st, float, float) {
        return Vec2{static_cast<float>(s.size() * st.fontSize), static_cast<float>(st.fontSize)};
    });
    EXPECT_FLOAT_EQ(t->preferredWidth(), 80);
    // Best fit: the largest size in range whose text fits 100 x 40.
    t->setBestFit(true);
    t->setBestFitRange(10, 40);
    // 4 x 25 = 100 just fills the width, and a height of 25 is within 40.
    EXPECT_EQ(t->resolvedFontSize(), 25);
    t->setText("a much longer label");
    // Nineteen characters at size 10 already need 190 of the 100 available.
    EXPECT_EQ(t->resolvedFontSize(), 10) << "nothing fits: the minimum";
    // The measure is shared by all Text objects, so it is removed before other tests run.
    Text::setMeasure(nullptr);
}

} // namespace
} // namespace sl
