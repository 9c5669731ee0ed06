/*
 * Checks a component that exists once and outlives scene loads. Instance() returns the registered
 * one or creates it on a node named after the class, InstanceExists() asks without creating, and a
 * second copy removes its own node. The registration is reached through static calls, so it is
 * state shared by every user of the class.
 */
#include <gtest/gtest.h>

#include "foundation/core/SingletonPersistent.h"
#include "testkit/EngineHarness.h"

namespace sl {

class CoroutineProvider : public SingletonPersistent<CoroutineProvider> {
public:
    void start() override { ++starts; }
    int starts = 0;
};

namespace {

TEST(SingletonPersistent, InstanceMakesANamedPersistentObject) {
    test::EngineHarness h;
    EXPECT_FALSE(CoroutineProvider::InstanceExists());
    CoroutineProvider* p = CoroutineProvider::Instance();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(CoroutineProvider::InstanceExists());
    EXPECT_EQ(p->node()->name(), "CoroutineProvider");
    EXPECT_EQ(CoroutineProvider::Instance(), p);

    h.scene().load();
    EXPECT_EQ(CoroutineProvider::Instance(), p) << "survives the scene load";
    EXPECT_TRUE(h.scene().isPersistent(p->node()));
}

TEST(SingletonPersistent, DuplicateInALoadedSceneIsDestroyedAtOnce) {
    test::EngineHarness h;
    CoroutineProvider* first = CoroutineProvider::Instance();
    Ref<Node> dupNode;
    h.scene().load([&](Scene& s) {
        Node* n = s.createRoot("SceneCopy");
        n->addComponent<CoroutineProvider>();
        dupNode = Ref<Node>(n);
    });
    // No frame has run since the copy was added, so its removal does not wait for the end of a
    // frame.
    EXPECT_FALSE(dupNode) << "the copy's object goes within its creation step";
    h.frame();
    EXPECT_EQ(CoroutineProvider::Instance(), first);
    // A single start shows that the load neither rebuilt nor restarted the survivor.
    EXPECT_EQ(first->starts, 1);
}

TEST(SingletonPersistent, FindsAnExistingOneInTheScene) {
    test::EngineHarness h;
    // A copy that was placed in the scene before anyone asked wakes and registers itself.
    Node* n = h.scene().createRoot("Managers");
    auto* placed = n->addComponent<CoroutineProvider>();
    EXPECT_EQ(CoroutineProvider::Instance(), placed);
    EXPECT_EQ(h.scene().findObjectsOfType<CoroutineProvider>().size(), 1u);
}

TEST(SingletonPersistent, DestroyedInstanceCountsAsAbsent) {
    test::EngineHarness h;
    CoroutineProvider* p = CoroutineProvider::Instance();
    Ref<Node> old(p->node());
    p->node()->destroy();
    // Destroying the node is enough to make the instance absent, even without DestroySelf(). The
    // next Instance() call then builds a new one.
    EXPECT_FALSE(CoroutineProvider::InstanceExists());
    CoroutineProvider* again = CoroutineProvider::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isAlive());
    CoroutineProvider::DestroySelf();
    EXPECT_FALSE(CoroutineProvider::InstanceExists());
    CoroutineProvider::DestroySelf(); // nothing registered: nothing happens
}

} // namespace
} // namespace sl
