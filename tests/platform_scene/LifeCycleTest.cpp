/*
 * Checks in which order a component's hooks run as its node is activated, disabled, destroyed,
 * joined to the scene or dropped by a scene load. The hook tests build nodes under the harness
 * canvas, step frames by hand with h.frame() and compare the journal a Recorder wrote with the
 * expected list. Ref handles stand beside raw pointers because they turn false at the moment of
 * destruction, while the memory itself stays until the frame ends.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "testkit/EngineHarness.h"

namespace sl {
namespace {

// Writes every hook it receives into a shared journal as "name.hook".
class Recorder : public ComponentOf<Recorder> {
public:
    // The log is borrowed and must outlive the component, whose last entry comes from onDestroy.
    // With the default null, note() drops the hooks.
    explicit Recorder(std::vector<std::string>* log = nullptr, std::string name = "r") : _log(log), _name(std::move(name)) {}
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

private:
    void note(const char* hook) {
        if (_log) _log->push_back(_name + "." + hook);
    }
    std::vector<std::string>* _log;
    std::string _name;
};

TEST(NodeDestroy, RefsGoFalseAndHooksRunOnce) {
    std::vector<std::string> log; // outlives the harness, whose teardown still calls hooks
    test::EngineHarness h;
    Node* parent = Node::create("Parent", h.canvas());
    Node* child = Node::create("Child", parent);
    Node* grandchild = Node::create("Grand", child);
    auto* rec = grandchild->addComponent<Recorder>(&log, "g");
    Ref<Node> childRef(child), grandRef(grandchild);
    Ref<Recorder> recRef(rec);
    // awake and onEnable already ran inside addComponent, because the node is active in the scene.
    // Clearing leaves only the teardown hooks to compare.
    log.clear();

    // Takes the whole subtree along in this one call, so the refs to the grandchild and its
    // component go false without a frame in between.
    child->destroy();
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(grandRef);
    EXPECT_FALSE(recRef);
    EXPECT_EQ(parent->childCount(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"g.onDisable", "g.onDestroy"}));

    // The memory is still there until the frame ends, so a second destroy is harmless.
    child->destroy();
    EXPECT_EQ(log.size(), 2u);
    // Ends the life of the destroyed objects: from here on child, grandchild and rec dangle, and
    // only the Refs may be asked.
    h.frame();
    EXPECT_EQ(Graveyard::size(), 0u);
}

// Destroys its own node from inside the named hook.
class SelfDestroyer : public Component {
public:
    // The counter lives outside the component because the component is freed at the end of the
    // frame, before the test reads the count.
    explicit SelfDestroyer(std::string when, int* lateCalls) : _when(std::move(when)), _lateCalls(lateCalls) {}
    void start() override { if (_when == "start") node()->destroy(); }
    void update() override { if (_when == "update") node()->destroy(); }
    void lateUpdate() override { ++*_lateCalls; }
    void onDisable() override { if (_when == "onDisable") node()->destroy(); }
    void onDestroy() override {
        ++destroyCalls;
        node()->destroy(); // re-entering must do nothing
    }
    int destroyCalls = 0;

private:
    std::string _when;
    int* _lateCalls;
};

TEST(NodeDestroy, DestroyingOwnNodeInsideACallbackIsSafe) {
    for (const std::string when : {"start", "update", "onDisable"}) {
        SCOPED_TRACE(when);
        test::EngineHarness h;
        int lateCalls = 0;
        Node* n = Node::create("Victim", h.canvas());
        auto* c = n->addComponent<SelfDestroyer>(when, &lateCalls);
        Ref<Node> ref(n);
        // Here the trigger is the deactivation, so the node destroys itself while setActive is
        // still running.
        if (when == "onDisable") n->setActive(false);
        h.frame();
        EXPECT_FALSE(ref);
        EXPECT_EQ(lateCalls, 0) << "a destroyed component must not get later hooks";
        EXPECT_EQ(h.canvas()->childCount(), 0);
        (void)c;
        // Further frames would touch the freed component if a pass still had it listed.
        h.frames(2);
    }
}

TEST(NodeDestroy, DestroyedDuringUpdatePassSkipsLaterComponents) {
    // The first component destroys the second's node; the second must not update.
    struct Killer : Component {
        Ref<Node> victim;
        void update() override {
            if (Node* v = victim.get()) v->destroy();
        }
    };
    std::vector<std::string> log; // outlives the harness, whose teardown still calls hooks
    test::EngineHarness h;
    Node* a = Node::create("A", h.canvas());
    Node* b = Node::create("B", h.canvas());
    // A is created before B, so the Killer updates first.
    a->addComponent<Killer>()->victim = Ref<Node>(b);
    b->addComponent<Recorder>(&log, "b");
    log.clear();
    h.frame();
    // b.start is present because the start pass covers both components before the first update.
    // b.update is missing because the node was already gone when its turn came.
    EXPECT_EQ(log, (std::vector<std::string>{"b.start", "b.onDisable", "b.onDestroy"}));
}

TEST(ComponentLifeCycle, OrderAndActivity) {
    std::vector<std::string> log; // outlives the harness, whose teardown still calls hooks
    test::EngineHarness h;
    Node* parent = Node::create("P", h.canvas());
    parent->setActive(false);
    Node* n = Node::create("N", parent);
    n->addComponent<Recorder>(&log, "r");
    EXPECT_TRUE(log.empty()) << "nothing wakes under an inactive parent";

    parent->setActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"r.awake", "r.onEnable"}));
    h.frame();
    h.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"r.awake", "r.onEnable", "r.start", "r.update", "r.lateUpdate", "r.update",
                                             "r.lateUpdate"}));
    log.clear();
    parent->setActive(false);
    h.frame();
    parent->setActive(true);
    h.frame();
    // The frame spent under the inactive parent adds nothing, so the single update and lateUpdate
    // come from the last frame.
    EXPECT_EQ(log, (std::vector<std::string>{"r.onDisable", "r.onEnable", "r.update", "r.lateUpdate"}))
        << "awake and start run once";
}

TEST(ComponentLifeCycle, DetachedTreeWakesWhenItJoinsTheScene) {
    std::vector<std::string> log; // outlives the harness, whose teardown still calls hooks
    test::EngineHarness h;
    // Without a parent the tree is in no scene, so adding the component to the leaf wakes nothing
    // yet.
    auto tree = Node::create("Tree");
    Node::create("Leaf", tree.get())->addComponent<Recorder>(&log, "leaf");
    EXPECT_TRUE(log.empty());
    h.canvas()->addChild(tree);
    EXPECT_EQ(log, (std::vector<std::string>{"leaf.awake", "leaf.onEnable"}));
}

TEST(ComponentLifeCycle, DisabledComponentSkipsUpdateButStillWakes) {
    std::vector<std::string> log; // outlives the harness, whose teardown still calls hooks
    test::EngineHarness h;
    // Built by hand and attached later, because addComponent would run onEnable before
    // setEnabled(false) could be called.
    auto rec = std::make_shared<Recorder>(&log, "r");
    rec->setEnabled(false);
    Node* n = Node::create("N", h.canvas());
    n->attachComponent(rec);
    h.frame();
    // awake depends only on the node being active; onEnable, start and the updates wait for the
    // enabled flag.
    EXPECT_EQ(log, (std::vector<std::string>{"r.awake"}));
    rec->setEnabled(true);
    h.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"r.awake", "r.onEnable", "r.start", "r.update", "r.lateUpdate"}));
}

TEST(ComponentLifeCycle, ExceptionIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        void update() override { throw std::runtime_error("cell exploded"); }
    };
    std::vector<std::string> log;
    test::EngineHarness h;
    LogCapture cap;
    Node::create("T", h.canvas())->addComponent<Thrower>();
    // Created after the thrower, so its hooks come later in the same frame and show that the
    // exception ended neither the pass nor the frame.
    Node::create("R", h.canvas())->addComponent<Recorder>(&log, "r");
    h.frame();
    EXPECT_TRUE(cap.contains("cell exploded"));
    EXPECT_NE(std::find(log.begin(), log.end(), "r.lateUpdate"), log.end());
}

TEST(ComponentLookup, ByBaseClassAndInChildren) {
    struct Base : Component {};
    struct Derived : Base {};
    test::EngineHarness h;
    Node* root = Node::create("Root", h.canvas());
    Node* a = Node::create("A", root);
    Node* b = Node::create("B", root);
    // A comes first in child order, so a search that entered inactive nodes would return inA
    // instead of inB.
    a->setActive(false);
    auto* inA = a->addComponent<Derived>();
    auto* inB = b->addComponent<Derived>();
    EXPECT_EQ(b->getComponent<Base>(), inB);
    EXPECT_EQ(root->getComponentInChildren<Base>(), inB) << "inactive children are skipped";
    EXPECT_EQ(root->getComponentInChildren<Base>(true), inA);
    EXPECT_EQ(root->getComponentsInChildren<Base>(true).size(), 2u);
    // Looks at the node itself only; Root carries no component, though its children do.
    EXPECT_EQ(root->getComponent<Base>(), nullptr);
    EXPECT_EQ(Node::create("C", b)->getComponentInParent<Base>(), inB);
}

TEST(SceneLoad, DestroysAllButPersistentRoots) {
    test::EngineHarness h;
    Node* keep = h.scene().createRoot("Keep");
    Node* gone = h.scene().createRoot("Gone");
    h.scene().dontDestroyOnLoad(Node::create("Inner", keep)); // marks its root
    Ref<Node> keepRef(keep), goneRef(gone), canvasRef(h.canvas());
    bool built = false;
    // The callback runs before load returns and fills the new scene.
    h.scene().load([&](Scene& s) {
        built = true;
        s.createRoot("Fresh");
    });
    EXPECT_TRUE(built);
    EXPECT_TRUE(keepRef);
    EXPECT_FALSE(goneRef);
    // The harness canvas is not marked persistent, so a pointer to it taken before a load must not
    // be used afterwards.
    EXPECT_FALSE(canvasRef);
    EXPECT_NE(h.scene().find("Fresh"), nullptr);
    EXPECT_NE(h.scene().find("Keep/Inner"), nullptr);
}

} // namespace
} // namespace sl
