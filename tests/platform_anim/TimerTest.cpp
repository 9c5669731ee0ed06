/*
 * Exercises delayed and repeating callbacks by stepping simulated frames, mostly of 0.1 s, and
 * noting in which frame they fire. A timer fires in the first update at which its game time has
 * passed, so due times between frames round up to the next one. Owners decide the lifetime:
 * destroying an owner silently drops its timers, while Owner::none() leaves them running until
 * they finish or are cancelled.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/anim/Timers.h"
#include "platform/core/Log.h"
#include "platform_anim/AnimFrame.h"

using namespace sl;
using sl::test::AnimFrameTest;

using TimerTest = AnimFrameTest;

TEST_F(TimerTest, ZeroSecondTimerFiresAtTheNextTimerUpdateNotBefore) {
    int fired = 0;
    Timers::after(Owner::none(), 0, [&] { ++fired; });
    EXPECT_EQ(fired, 0);
    frame(0.f); // even a frame of no time
    EXPECT_EQ(fired, 1);
    frames(3, 0.1f);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, OneShotFiresWhenItsGameTimeHasPassed) {
    std::vector<int64_t> firedAt;
    Timers::after(Owner::none(), 0.3f, [&] { firedAt.push_back(Time::frameCount()); });
    frames(6, 0.1f);
    EXPECT_EQ(firedAt, std::vector<int64_t>{3});
}

TEST_F(TimerTest, RunsOnScaledTimeAndStandsStillAtScaleZero) {
    int fired = 0;
    Time::setTimeScale(0.5f);
    Timers::after(Owner::none(), 0.1f, [&] { ++fired; });
    // At scale 0.5 a 0.1 s frame brings 0.05 s of game time, so the 0.1 s timer needs two of them.
    frame(0.1f);
    EXPECT_EQ(fired, 0);
    frame(0.1f);
    EXPECT_EQ(fired, 1);
    Time::setTimeScale(0);
    Timers::after(Owner::none(), 0.01f, [&] { ++fired; });
    frames(5, 0.1f);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, RepeatingTimerFiresEveryIntervalAndCatchesUp) {
    std::vector<int64_t> firedAt;
    auto h = Timers::every(Owner::none(), 0.25f, [&] { firedAt.push_back(Time::frameCount()); });
    frames(10, 0.1f); // due at 0.25, 0.5, 0.75, 1.0
    // Due times stay multiples of 0.25 and don't restart from the frame that fired: 0.25 fires at
    // 0.3 (frame 3), yet the next is due at 0.5 (frame 5), not at 0.55, which would be frame 6.
    EXPECT_EQ(firedAt, (std::vector<int64_t>{3, 5, 8, 10}));
    EXPECT_TRUE(h.active());
    h.cancel();
    frames(5, 0.1f);
    EXPECT_EQ(firedAt.size(), 4u);
    EXPECT_FALSE(h.active());

    // A frame longer than the interval fires once per interval it spans.
    int n = 0;
    Timers::every(Owner::none(), 0.04f, [&] { ++n; });
    frame(0.1f);
    // Due at 0.04 and 0.08; the third, at 0.12, lies beyond this frame.
    EXPECT_EQ(n, 2);
}

TEST_F(TimerTest, RepeatingTimerWithACountStopsAfterIt) {
    int n = 0;
    auto h = Timers::every(Owner::none(), 0.1f, [&] { ++n; }, 3);
    frames(10, 0.1f);
    EXPECT_EQ(n, 3);
    EXPECT_FALSE(h.active());
}

TEST_F(TimerTest, DestroyedOwnerCancelsItsTimersSilently) {
    Node* owner = root("Owner");
    int owned = 0, free = 0;
    auto once = Timers::after(Owner(owner), 0.2f, [&] { ++owned; });
    Timers::every(Owner(owner), 0.1f, [&] { ++owned; });
    Timers::after(Owner::none(), 0.2f, [&] { ++free; });
    frame(0.1f);
    // The one-shot is due at 0.2, so it is still pending when the owner goes.
    EXPECT_EQ(owned, 1); // the repeating one
    LogCapture log;
    owner->destroy();
    EXPECT_FALSE(once.active());
    frames(5, 0.1f);
    EXPECT_EQ(owned, 1);
    EXPECT_EQ(free, 1); // owner-less work runs to its end
    EXPECT_EQ(log.text(), "");
    // Zero also shows that the cancelled timers were removed, not just silenced.
    EXPECT_EQ(Timers::count(), 0u);
}

TEST_F(TimerTest, AComponentOwnerCancelsWithItsNode) {
    struct Probe : Component {};
    Node* n = root("Holder");
    Probe* p = n->addComponent<Probe>();
    int fired = 0;
    Timers::after(Owner(p), 0.1f, [&] { ++fired; });
    n->destroy();
    frames(3, 0.1f);
    EXPECT_EQ(fired, 0);
}

TEST_F(TimerTest, NullOwnerNeverFires) {
    int fired = 0;
    // An owner built from a null pointer counts as already gone, unlike Owner::none(), which means
    // that there is no owner to watch. The cast gives the null a pointer type.
    Timers::after(Owner(static_cast<const Object*>(nullptr)), 0, [&] { ++fired; });
    frame(0.1f);
    EXPECT_EQ(fired, 0);
}

TEST_F(TimerTest, ThrowingCallbackIsLoggedAndTheServiceGoesOn) {
    LogCapture log;
    std::vector<int> order;
    Timers::after(Owner::none(), 0, [&] {
        order.push_back(1);
        throw std::runtime_error("boom");
    });
    Timers::after(Owner::none(), 0, [&] { order.push_back(2); });
    int repeats = 0;
    Timers::every(Owner::none(), 0.1f, [&] {
        ++repeats;
        throw std::runtime_error("again");
    });
    // Both one-shots are due in the first frame, and the second still fires after the first
    // throws. The repeating one throws in each of the three frames and is logged each time.
    frames(3, 0.1f);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(repeats, 3); // a throwing repeating timer keeps its schedule
    EXPECT_TRUE(log.contains("[Timer] callback failed: boom"));
    EXPECT_EQ(log.count("again"), 3);
}

TEST_F(TimerTest, TimersMadeOrCancelledByACallbackTakeEffectNextUpdate) {
    std::vector<std::string> log;
    // Declared ahead of the first timer so its callback can capture the handle by reference; the
    // real handle is assigned before a frame runs.
    TimerHandle second;
    Timers::after(Owner::none(), 0, [&] {
        log.push_back("first");
        Timers::after(Owner::none(), 0, [&] { log.push_back("made"); });
        second.cancel();
    });
    second = Timers::after(Owner::none(), 0, [&] { log.push_back("second"); });
    frame(0.1f);
    // Both timers are due in this update, yet the cancel already holds within it and "second" is
    // skipped. The timer made by the callback is also due at once, but waits for the next update,
    // so a callback that keeps making zero-second timers can't trap one update in a loop.
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    frame(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "made"}));
}

TEST_F(TimerTest, CancelAllOfAnOwnerLeavesOthers) {
    Node* a = root("A");
    Node* b = root("B");
    int fa = 0, fb = 0;
    Timers::after(Owner(a), 0.1f, [&] { ++fa; });
    Timers::every(Owner(a), 0.1f, [&] { ++fa; });
    Timers::after(Owner(b), 0.1f, [&] { ++fb; });
    // Drops the one-shot and the repeating timer alike, before either has fired.
    Timers::cancelAll(a);
    frame(0.1f);
    EXPECT_EQ(fa, 0);
    EXPECT_EQ(fb, 1);
}
