/*
 * Checks node geometry and tree operations: corners and anchors derived from the parent,
 * reparenting, sibling order and paths, deep copies, and the canvas conversions between screen
 * pixels, canvas units and world units. Results that pass through a rotation are compared with a
 * tolerance, the anchor results exactly. Tests that need neither frames nor a canvas use a bare
 * ScopedScene, and the canvas test sets up a harness with a known screen size.
 */
#include <gtest/gtest.h>

#include "platform/scene/Canvas.h"
#include "platform/scene/Scene.h"
#include "testkit/EngineHarness.h"

namespace sl {
namespace {

// Allows 0.001 per axis for the float error that rotation and scaling bring in.
void expectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

// One table row: the parent's transform, the child's pivot as a fraction of its size, and the
// corners this must give in world space.
struct Corners {
    std::string name;
    Vec3 parentPos;
    Vec3 parentScale;
    float parentRot;
    Vec2 pivot;
    Vec2 size;
    std::array<Vec3, 4> expected; // lower-left, upper-left, upper-right, lower-right
};

TEST(RectTransform, WorldCornersFollowParentTransform) {
    const Corners cases[] = {
        {"plain", {0, 0, 0}, {1, 1, 1}, 0, {0.5f, 0.5f}, {10, 20}, {{{-5, -10, 0}, {-5, 10, 0}, {5, 10, 0}, {5, -10, 0}}}},
        {"moved and scaled", {100, 50, 0}, {2, 2, 1}, 0, {0, 0}, {10, 20}, {{{100, 50, 0}, {100, 90, 0}, {120, 90, 0}, {120, 50, 0}}}},
        // A quarter turn anticlockwise: the lower-left corner goes to the lower-right.
        {"quarter turn", {0, 0, 0}, {1, 1, 1}, 90, {0, 0}, {10, 20}, {{{0, 0, 0}, {-20, 0, 0}, {-20, 10, 0}, {0, 10, 0}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedScene s;
        Node* parent = s->createRoot("P");
        // A parent without size takes the anchors out of the sum: any anchor falls on the parent's
        // own position, and the child's pivot lands there.
        parent->setSizeDelta({0, 0});
        parent->setLocalPosition(c.parentPos);
        parent->setLocalScale(c.parentScale);
        parent->setLocalEulerZ(c.parentRot);
        Node* child = Node::create("C", parent);
        child->setPivot(c.pivot);
        child->setSizeDelta(c.size);
        // In the scaled row the corner opposite the pivot is 100 + 10 * 2 = 120 and 50 + 20 * 2 =
        // 90. In the quarter turn x, y becomes -y, x, so 10, 20 lands on -20, 10.
        const auto got = child->worldCorners();
        for (int i = 0; i < 4; ++i) expectNear(got[static_cast<size_t>(i)], c.expected[static_cast<size_t>(i)], "corner");
    }
}

TEST(RectTransform, AnchorsAndOffsets) {
    ScopedScene s;
    Node* parent = s->createRoot("P");
    parent->setSizeDelta({200, 100});
    Node* child = Node::create("C", parent);
    // Stretched over the parent with a 10-unit margin.
    child->setAnchors({0, 0}, {1, 1});
    child->setOffsetMin({10, 10});
    child->setOffsetMax({-10, -10});
    // 200 by 100 less 10 on each side leaves 180 by 80. Equal margins keep the centre where it
    // was, hence the zero local position.
    EXPECT_EQ(child->size(), (Vec2{180, 80}));
    EXPECT_EQ(child->localPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(child->offsetMin(), (Vec2{10, 10}));
    EXPECT_EQ(child->offsetMax(), (Vec2{-10, -10}));

    // Anchored to the top-right corner: anchoredPosition is measured from there.
    Node* corner = Node::create("K", parent);
    corner->setAnchors({1, 1}, {1, 1});
    corner->setAnchoredPosition({-5, -5});
    // The top-right corner of the 200 by 100 parent lies at 100, 50 from its centre, and -5 each
    // way gives 95, 45.
    EXPECT_EQ(corner->localPosition(), (Vec3{95, 45, 0}));
    corner->setLocalPosition({0, 0, 0});
    EXPECT_EQ(corner->anchoredPosition(), (Vec2{-100, -50}));
}

TEST(RectTransform, ReparentKeepsWorldPlacementWhenAsked) {
    ScopedScene s;
    Node* a = s->createRoot("A");
    a->setLocalPosition({100, 0, 0});
    a->setLocalScale({2, 2, 1});
    a->setLocalEulerZ(30);
    Node* b = s->createRoot("B");
    b->setLocalPosition({-50, 40, 0});
    b->setLocalEulerZ(-10);
    Node* n = Node::create("N", a);
    n->setLocalPosition({10, 5, 0});
    n->setLocalEulerZ(400); // past a full turn, kept as given
    EXPECT_FLOAT_EQ(n->localEulerZ(), 400);

    const Vec3 world = n->position();
    const float rot = n->eulerZ();
    const Vec3 scale = n->lossyScale();
    // With true the local values are recomputed to hold the world values. Since b is not scaled, n
    // must take over the factor 2 it had from a. That factor is equal in x and y, so the differing
    // rotations cause no shear.
    n->setParent(b, true);
    EXPECT_EQ(n->parent(), b);
    EXPECT_EQ(a->childCount(), 0);
    expectNear(n->position(), world, "position");
    EXPECT_NEAR(n->eulerZ(), rot, 1e-3f);
    expectNear(n->lossyScale(), scale, "scale");

    const Vec3 local = n->localPosition();
    // With false the local values stay as they are, and the node may jump in the world.
    n->setParent(a, false);
    expectNear(n->localPosition(), local, "local kept");
}

TEST(RectTransform, ReparentUnderOwnDescendantIsRefused) {
    ScopedScene s;
    Node* a = s->createRoot("A");
    Node* b = Node::create("B", a);
    b->setParent(nullptr); // back to the roots
    EXPECT_EQ(b->parent(), nullptr);
    // A null parent does not orphan b; it joins the scene's roots beside a.
    EXPECT_EQ(s->roots().size(), 2u);
    b->setParent(a);
    // This would close a loop, as b is already a child of a. The call returns normally and leaves
    // the tree unchanged.
    a->setParent(b);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), a);
}

TEST(Hierarchy, SiblingOrderAndPaths) {
    ScopedScene s;
    Node* root = s->createRoot("Root");
    Node* a = Node::create("A", root);
    Node* b = Node::create("B", root);
    Node* c = Node::create("C", root);
    Node* deep = Node::create("Deep", Node::create("Mid", b));
    EXPECT_TRUE(c->isLastChild());
    c->setAsFirstSibling();
    EXPECT_EQ(root->firstChild(), c);
    EXPECT_TRUE(b->isLastChild());
    a->setSiblingIndex(99); // clamped to the end
    EXPECT_EQ(root->lastChild(), a);
    // The order went from A, B, C to C, A, B and then to C, B, A, which puts B at index 1.
    EXPECT_EQ(b->siblingIndex(), 1);
    EXPECT_EQ(root->find("B/Mid/Deep"), deep);
    EXPECT_EQ(root->find("B/Nope/Deep"), nullptr);
    EXPECT_EQ(root->find(""), root);
    // The path leaves out the node it starts from, so it can be passed back to root->find(). The
    // scene's find() below does want the root's name first.
    EXPECT_EQ(deep->pathFrom(root), "B/Mid/Deep");
    EXPECT_EQ(s->find("Root/B/Mid"), deep->parent());
}

// Deriving from ComponentOf is what lets instantiate copy it; Opaque derives from Component alone
// and is left out of the copy.
struct Tinted : ComponentOf<Tinted> {
    int value = 0;
    Ref<Node> target;
};
struct Opaque : Component {}; // cannot be copied

TEST(Instantiate, DeepCopyUnderAParent) {
    ScopedScene s;
    Node* proto = s->createRoot("Cell");
    proto->setSizeDelta({40, 40});
    proto->setTag("Grid");
    proto->addComponent<Tinted>()->value = 7;
    proto->addComponent<Opaque>();
    Node* label = Node::create("Label", proto);
    label->setActive(false);
    Node* board = s->createRoot("Board");

    Node* copy = Node::instantiate(*proto, board);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), board);
    EXPECT_EQ(copy->tag(), "Grid");
    EXPECT_EQ(copy->sizeDelta(), (Vec2{40, 40}));
    ASSERT_NE(copy->getComponent<Tinted>(), nullptr);
    EXPECT_EQ(copy->getComponent<Tinted>()->value, 7);
    EXPECT_EQ(copy->getComponent<Opaque>(), nullptr);
    ASSERT_NE(copy->find("Label"), nullptr);
    EXPECT_FALSE(copy->find("Label")->activeSelf());

    copy->getComponent<Tinted>()->value = 1;
    EXPECT_EQ(proto->getComponent<Tinted>()->value, 7) << "the copy shares nothing with the source";
    EXPECT_NE(copy->getComponent<Tinted>(), proto->getComponent<Tinted>());
}

TEST(Canvas, SizeAndConversions) {
    // The width comes out as 960 and the height follows the screen's shape: 2340 * 960 / 1080 =
    // 2080.
    EXPECT_EQ(Canvas::sizeForScreen(1080, 2340), (Vec2{960, 2080}));
    EXPECT_NEAR(Canvas::sizeForScreen(540, 960).y, 1706.667f, 1e-2f);

    test::EngineHarness h(1080, 1920);
    Canvas& c = h.canvasComponent();
    EXPECT_NEAR(h.canvas()->size().x, 960, 1e-3f);
    EXPECT_NEAR(h.canvas()->size().y, 1706.667f, 1e-2f);
    // Canvas coordinates start at the screen's centre, so the lower-left pixel is minus half the
    // canvas size: -480, -853.333.
    const Vec2 centre = c.screenToCanvas({540, 960});
    EXPECT_NEAR(centre.x, 0, 1e-3f);
    EXPECT_NEAR(centre.y, 0, 1e-3f);
    const Vec2 lowerLeft = c.screenToCanvas({0, 0});
    EXPECT_NEAR(lowerLeft.x, -480, 1e-3f);
    EXPECT_NEAR(lowerLeft.y, -853.333f, 1e-2f);
    const Vec2 world = c.screenToWorld({1080, 1920});
    // Half the canvas width, 480 units, divided by 100.
    EXPECT_NEAR(world.x, 4.8f, 1e-4f);
    const Vec2 back = c.worldToScreen(world);
    EXPECT_NEAR(back.x, 1080, 1e-2f);
    EXPECT_NEAR(back.y, 1920, 1e-2f);

    // A node of the canvas: world positions are canvas units / 100.
    Node* n = Node::create("N", h.canvas());
    n->setAnchoredPosition({100, -200});
    n->setSizeDelta({90, 90});
    expectNear(n->position(), {1, -2, 0}, "world");
    const Rect r = c.screenRect(*n);
    // One canvas unit is 1080 / 960 = 1.125 pixels here, so 90 units are 101.25 pixels and the
    // centre lies at 540 + 112.5 = 652.5.
    EXPECT_NEAR(r.width, 90 * 1080 / 960.f, 1e-2f);
    EXPECT_NEAR(r.center().x, 540 + 100 * 1080 / 960.f, 1e-2f);

    Node* m = Node::create("M", h.canvas());
    m->setAnchoredPosition({150, -200});
    m->setSizeDelta({90, 90});
    // Both are 90 wide, so they overlap at 50 units between centres but no longer at 100.
    EXPECT_TRUE(overlaps(*n, *m));
    m->setAnchoredPosition({200, -200});
    EXPECT_FALSE(overlaps(*n, *m));
    EXPECT_NEAR(distance(*n, *m), 1.0f, 1e-4f);
}

} // namespace
} // namespace sl
