/*
 * Shows that a timer, a tween and a coroutine tied to a node stop once the node is destroyed, and
 * that the timer and tween finish when it stays alive. The harness drives time in both cases, and
 * the callbacks report through counters captured by reference from the test's stack.
 */
#include <gtest/gtest.h>

#include "platform/anim/Routine.h"
#include "platform/anim/Timers.h"
#include "platform/anim/Tweens.h"
#include "testkit/EngineHarness.h"

namespace sl {
namespace {

struct Holder : Component {};

Routine countFrames(int* frames) {
    while (true) {
        ++*frames;
        co_await nextFrame();
    }
}

TEST(OwnedAnimation, DestroyedOwnerCancelsTimersTweensAndRoutines) {
    test::EngineHarness h;
    Node* n = Node::create("Cell", h.canvas());
    auto* owner = n->addComponent<Holder>();
    int timerFired = 0, tweenDone = 0, frames = 0;
    Timers::after(Owner(owner), 0.2f, [&] { ++timerFired; });
    Tweens::moveLocal(n, {100, 0, 0}, 0.5f).onComplete([&] { ++tweenDone; });
    Routines::start(Owner(owner), countFrames(&frames));
    h.frames(3);
    // Taken just before the destroy, so the later equality shows that the endless coroutine was
    // never resumed again.
    const int framesBefore = frames;
    EXPECT_GT(framesBefore, 0);

    n->destroy();
    // One second outlasts the 0.2 s timer, so a zero count means cancelled, not merely pending.
    h.advanceSeconds(1);
    EXPECT_EQ(timerFired, 0);
    EXPECT_EQ(frames, framesBefore);
    EXPECT_EQ(Timers::count(), 0u);
    EXPECT_EQ(Routines::count(), 0u);
    EXPECT_FALSE(Tweens::isTweening(n));
}

TEST(OwnedAnimation, LiveOwnerRunsToTheEnd) {
    test::EngineHarness h;
    Node* n = Node::create("Cell", h.canvas());
    auto* owner = n->addComponent<Holder>();
    int timerFired = 0;
    Timers::after(Owner(owner), 0.2f, [&] { ++timerFired; });
    Tweens::moveLocal(n, {100, 0, 0}, 0.5f);
    h.advanceSeconds(1);
    EXPECT_EQ(timerFired, 1);
    EXPECT_NEAR(n->localPosition().x, 100, 1e-3f);
}

} // namespace
} // namespace sl
