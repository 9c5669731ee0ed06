/*
 * Drives simulated pointer, back key and pause input through the engine harness and checks who
 * receives it. A press is matched to a node by raycast, where later siblings lie on top; if that
 * node has no handler, the events bubble to one above it. Movement that reaches a threshold turns
 * the press into a drag, which suppresses the click. The journal component writes entries such as
 * down@Cell, so both the order of events and the node under the pointer can be compared with a
 * plain list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/Raycaster.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "testkit/EngineHarness.h"

namespace sl {
namespace {

// Records every pointer event it handles, with the node the pointer was on.
class Journal : public Component,
                public IPointerDownHandler,
                public IPointerUpHandler,
                public IPointerClickHandler,
                public IBeginDragHandler,
                public IDragHandler,
                public IEndDragHandler {
public:
    // Several journals in one test may share the list. The pointer is not owned, so the list must
    // outlive the component.
    explicit Journal(std::vector<std::string>* log) : _log(log) {}
    void onPointerDown(PointerEventData& e) override { note("down", e); }
    void onPointerUp(PointerEventData& e) override { note("up", e); }
    void onPointerClick(PointerEventData& e) override { note("click", e); }
    void onBeginDrag(PointerEventData& e) override { note("beginDrag", e); }
    void onDrag(PointerEventData& e) override { note("drag", e); }
    void onEndDrag(PointerEventData& e) override { note("endDrag", e); }

private:
    // The name is that of the node under the pointer, not of the node carrying the journal: a
    // handler on Panel logs down@Cell. With nothing under the pointer the name is a dash.
    void note(const char* what, PointerEventData& e) {
        Node* hit = e.pointerCurrentRaycast.get();
        _log->push_back(std::string(what) + "@" + (hit ? hit->name() : "-"));
    }
    std::vector<std::string>* _log;
};

// A 100 x 100 image at a canvas position.
Node* box(Node* parent, const std::string& name, Vec2 at) {
    Node* n = Node::create(name, parent);
    n->setSizeDelta({100, 100});
    n->setAnchoredPosition(at);
    n->addComponent<Image>();
    return n;
}

class PointerTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the harness and its nodes go before the list that
    // the journals point to.
    std::vector<std::string> log;
    test::EngineHarness h;
    Vec2 at(Node* n) { return h.screenPointOf(*n); }
};

TEST_F(PointerTest, HitOrderFollowsSiblingOrder) {
    // The boxes are 100 wide and 20 apart, so they overlap over 80 units and one point can hit
    // both.
    Node* under = box(h.canvas(), "Under", {0, 0});
    Node* over = box(h.canvas(), "Over", {20, 0});
    const Vec2 p = h.screenPointOf(*under) + Vec2{10, 0}; // inside both
    auto hits = Raycaster::raycastAll(h.scene(), p);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0], over) << "the last child is on top";
    EXPECT_EQ(hits[1], under);
    over->setAsFirstSibling();
    EXPECT_EQ(Raycaster::raycast(h.scene(), p), under);
}

TEST_F(PointerTest, WhatCatchesAHit) {
    struct Case {
        const char* name;
        // Lambdas without captures convert to this plain function pointer, so a case works only on
        // the node it is given.
        void (*setup)(Node* top);
        bool topCatches;
    };
    const Case cases[] = {
        {"opaque", [](Node*) {}, true},
        {"fully transparent still catches", [](Node* t) { t->getComponent<Image>()->setAlpha(0); }, true},
        {"not a raycast target", [](Node* t) { t->getComponent<Image>()->setRaycastTarget(false); }, false},
        {"inactive", [](Node* t) { t->setActive(false); }, false},
        {"image disabled", [](Node* t) { t->getComponent<Image>()->setEnabled(false); }, false},
        {"group lets hits through", [](Node* t) { t->addComponent<CanvasGroup>()->setBlocksRaycasts(false); }, false},
        {"disabled button still catches",
         [](Node* t) {
             auto* b = t->addComponent<Button>();
             b->setInteractable(false);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::EngineHarness local;
        Node* bottom = box(local.canvas(), "Bottom", {0, 0});
        Node* top = box(local.canvas(), "Top", {0, 0});
        c.setup(top);
        Node* hit = Raycaster::raycast(local.scene(), local.screenPointOf(*bottom));
        // Both boxes share one position, so a top that does not catch must leave the hit to
        // Bottom, not to nothing.
        EXPECT_EQ(hit, c.topCatches ? top : bottom);
    }
}

TEST_F(PointerTest, PressReleaseClickAndBubbling) {
    Node* panel = Node::create("Panel", h.canvas());
    // Panel has no image to be hit and Cell has no handler: the hit lands on Cell and the events
    // climb to Panel.
    panel->addComponent<Journal>(&log);
    Node* cell = box(panel, "Cell", {0, 0});
    h.tapAt(at(cell));
    EXPECT_EQ(log, (std::vector<std::string>{"down@Cell", "up@Cell", "click@Cell"}));
}

TEST_F(PointerTest, ReleaseElsewhereGivesNoClick) {
    Node* a = box(h.canvas(), "A", {-200, 0});
    int clicks = 0;
    a->addComponent<Button>()->onClick().add([&] { ++clicks; });
    box(h.canvas(), "B", {200, 0});
    h.pressAt(at(a));
    h.releaseAt(at(h.find("Canvas/B")));
    EXPECT_EQ(clicks, 0);
    h.tap("Canvas/A");
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, DragThresholdAndNoClickAfterDrag) {
    Node* a = box(h.canvas(), "A", {0, 0});
    a->addComponent<Journal>(&log);
    const Vec2 p = at(a);

    // 9 pixels: still a tap.
    h.pressAt(p);
    h.moveTo(p + Vec2{9, 0});
    h.releaseAt(p + Vec2{9, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"down@A", "up@A", "click@A"}));

    // 10 pixels: a drag, so the release brings no click.
    log.clear();
    h.pressAt(p);
    // The move that reaches the threshold brings both beginDrag and the first drag; the second
    // move adds the other drag. The release reports up before endDrag.
    h.moveTo(p + Vec2{10, 0});
    h.moveTo(p + Vec2{20, 0});
    h.releaseAt(p + Vec2{20, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"down@A", "beginDrag@A", "drag@A", "drag@A", "up@A", "endDrag@A"}));
}

TEST_F(PointerTest, DragFromOneNodeToAnother) {
    Node* board = Node::create("Board", h.canvas());
    board->addComponent<Journal>(&log);
    box(board, "From", {-200, 0});
    box(board, "To", {200, 0});
    ASSERT_TRUE(h.drag("Canvas/Board/From", "Canvas/Board/To", 3));
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log.front(), "down@From");
    // Which node lies under the pointer when the drag begins depends on the step length, so only
    // the start of the entry is compared.
    EXPECT_EQ(log[1].rfind("beginDrag@", 0), 0u) << log[1];
    EXPECT_EQ(log[log.size() - 2], "up@To");
    EXPECT_EQ(log.back(), "endDrag@To");
}

TEST_F(PointerTest, OnePointerAtATime) {
    Node* a = box(h.canvas(), "A", {-200, 0});
    a->addComponent<Journal>(&log);
    Node* b = box(h.canvas(), "B", {200, 0});
    b->addComponent<Journal>(&log);
    h.pressAt(at(a));
    h.pressAt(at(b)); // a second finger: ignored
    // The first press is still open after the ignored one, so its release on A completes a normal
    // click.
    h.releaseAt(at(a));
    EXPECT_EQ(log, (std::vector<std::string>{"down@A", "up@A", "click@A"}));
}

TEST_F(PointerTest, ButtonClickAndItsGuards) {
    Node* n = box(h.canvas(), "Yes", {0, 0});
    auto* b = n->addComponent<Button>();
    int clicks = 0;
    b->onClick().add([&] { ++clicks; });
    h.tap("Canvas/Yes");
    EXPECT_EQ(clicks, 1);
    b->setInteractable(false);
    h.tap("Canvas/Yes");
    EXPECT_EQ(clicks, 1);
    b->setInteractable(true);
    // The button itself is interactable again here, so the missing click comes from the group
    // alone.
    n->addComponent<CanvasGroup>()->setInteractable(false);
    h.tap("Canvas/Yes");
    EXPECT_EQ(clicks, 1) << "a non-interactable group disables the button";
}

TEST_F(PointerTest, DisabledButtonComponentLetsTheClickBubble) {
    // A tray tile: its button is switched off but its image still takes the touch, and the
    // board above it handles the events.
    Node* board = Node::create("Board", h.canvas());
    board->addComponent<Journal>(&log);
    Node* tile = box(board, "Tile", {0, 0});
    tile->addComponent<Button>()->setEnabled(false);
    h.tapAt(at(tile));
    EXPECT_EQ(log, (std::vector<std::string>{"down@Tile", "up@Tile", "click@Tile"}));
}

TEST_F(PointerTest, ClickThatDestroysItsOwnNodeIsSafe) {
    Node* n = box(h.canvas(), "Close", {0, 0});
    Ref<Node> ref(n);
    // The handler destroys the button's node while its click is still being delivered. The Ref
    // turns empty then, and two more frames follow to show that nothing left in the engine still
    // needs the node.
    n->addComponent<Button>()->onClick().add([n] { n->destroy(); });
    h.tap("Canvas/Close");
    EXPECT_FALSE(ref);
    h.frames(2);
}

TEST_F(PointerTest, TouchBlockerCountsHolds) {
    Node* n = box(h.canvas(), "A", {0, 0});
    n->addComponent<Journal>(&log);
    TouchBlocker::hold();
    TouchBlocker::hold();
    // Two holds and one release leave a count of 1, which still blocks; the release after the tap
    // brings it to 0 and the extra one leaves it there.
    TouchBlocker::release();
    h.tapAt(at(n));
    EXPECT_TRUE(log.empty()) << "one hold is still in place";
    TouchBlocker::release();
    TouchBlocker::release(); // below zero: ignored
    EXPECT_EQ(TouchBlocker::count(), 0);
    h.tapAt(at(n));
    EXPECT_EQ(log.size(), 3u);
}

// Reads the back key every frame, as popups do.
class BackReader : public Component {
public:
    int seen = 0;
    void update() override {
        if (Input::backKeyDown()) ++seen;
    }
};

TEST_F(PointerTest, BackKeyIsDownForEveryReaderInItsFrameOnly) {
    auto* first = Node::create("One", h.canvas())->addComponent<BackReader>();
    auto* second = Node::create("Two", h.canvas())->addComponent<BackReader>();
    h.frame();
    // The counts rise without another frame call, so pressBack runs the frame in which the key is
    // down; in the next frame it no longer is.
    h.pressBack();
    EXPECT_EQ(first->seen, 1);
    EXPECT_EQ(second->seen, 1);
    h.frame();
    EXPECT_EQ(first->seen, 1);
    EXPECT_EQ(second->seen, 1);
    EXPECT_FALSE(Input::backKeyDown());
}

TEST_F(PointerTest, PauseListenersSkipDeadOwners) {
    Node* owner = Node::create("Owner", h.canvas());
    std::vector<bool> heard, heardAlways;
    Input::addPauseListener(Owner(owner), [&](bool p) { heard.push_back(p); });
    Input::addPauseListener(Owner::none(), [&](bool p) { heardAlways.push_back(p); });
    // A queued pause is delivered during the next frame. By the second one the owner is destroyed,
    // so its listener has heard only true, while the listener without an owner hears both.
    Input::queuePause(true);
    h.frame();
    owner->destroy();
    Input::queuePause(false);
    h.frame();
    EXPECT_EQ(heard, (std::vector<bool>{true}));
    EXPECT_EQ(heardAlways, (std::vector<bool>{true, false}));
}

} // namespace
} // namespace sl
