/*
 * Drives coroutines through simulated frames and checks when they resume and when their frames are
 * freed. Routines::start runs the body up to its first suspension; after that each simulated frame
 * moves the clock and resumes what is due. Two observers recur: Trace stamps steps with the frame
 * number, and FrameGuard counts the coroutine frames still alive, so a leaked or doubly freed
 * frame shows up as a wrong count. Locals are handed to the routines by reference and have to
 * outlive them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/anim/Routine.h"
#include "platform/core/Log.h"
#include "platform_anim/AnimFrame.h"

using namespace sl;
using sl::test::AnimFrameTest;

namespace {

using RoutineTest = AnimFrameTest;

// The suffix is the frame count when the step ran, so "waited@3" means frame 3; work done inside
// Routines::start, before a frame has begun, gets "@0".
struct Trace {
    std::vector<std::string> steps;
    void add(const std::string& s) { steps.push_back(s + "@" + std::to_string(Time::frameCount())); }
};

// Counts live coroutine frames: a local of this type dies with its frame.
struct FrameGuard {
    explicit FrameGuard(int& live) : _live(live) { ++_live; }
    ~FrameGuard() { --_live; }
    int& _live;
};

Routine waits(Trace& t) {
    t.add("start");
    co_await wait(0.25f);
    t.add("waited");
    co_await nextFrame();
    t.add("next");
    co_await nextFrame();
    t.add("next");
    co_await wait(0.f);
    t.add("zero");
}

// Has no end of its own, so its guard drops only when the suspended frame is destroyed from
// outside. The first ++steps happens inside start, hence steps is one more than the number of
// resumes.
Routine guarded(int& live, int& steps) {
    FrameGuard g(live);
    for (;;) {
        ++steps;
        co_await nextFrame();
    }
}

Routine inner(Trace& t, int& live) {
    FrameGuard g(live);
    t.add("inner start");
    co_await wait(0.2f);
    t.add("inner end");
}

// Awaiting inner nests a second coroutine frame under this one; only inner holds a guard, so live
// tells whether the nested frame was freed.
Routine outer(Trace& t, int& live) {
    t.add("outer start");
    co_await inner(t, live);
    t.add("outer after inner");
}

} // namespace

TEST_F(RoutineTest, RunsAtOnceThenResumesWhenEachWaitIsOver) {
    Trace t;
    auto h = Routines::start(Owner::none(), waits(t));
    EXPECT_EQ(t.steps, std::vector<std::string>{"start@0"});
    EXPECT_TRUE(h.running());
    frames(7, 0.1f);
    // 0.25 s of game time is over in frame 3; then one step per frame.
    EXPECT_EQ(t.steps, (std::vector<std::string>{"start@0", "waited@3", "next@4", "next@5", "zero@6"}));
    EXPECT_FALSE(h.running());
    EXPECT_EQ(Routines::count(), 0u);
}

TEST_F(RoutineTest, WaitUsesScaledTimeAndWaitUnscaledDoesNot) {
    bool scaled = false, unscaled = false;
    Time::setTimeScale(0.5f);
    // State goes in as parameters rather than captures: the lambda object is a temporary that dies
    // after this statement, while the parameters live in the coroutine frame. A capture would
    // dangle after the first suspension.
    Routines::start(Owner::none(), [](bool& done) -> Routine {
        co_await wait(0.2f);
        done = true;
    }(scaled));
    Routines::start(Owner::none(), [](bool& done) -> Routine {
        co_await waitUnscaled(0.2f);
        done = true;
    }(unscaled));
    // Two frames give 0.2 s of unscaled time but only 0.1 s of game time at scale 0.5; the scaled
    // wait needs four frames.
    frames(2, 0.1f);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(unscaled);
    frames(2, 0.1f);
    EXPECT_TRUE(scaled);
}

TEST_F(RoutineTest, UntilChecksItsConditionOncePerPass) {
    int checks = 0;
    bool open = false, done = false;
    Routines::start(Owner::none(), [](int& checks, bool& open, bool& done) -> Routine {
        // Capturing by reference is fine here, because the captured parameters belong to the
        // coroutine frame, which stays alive while it is suspended on this condition.
        co_await until([&] {
            ++checks;
            return open;
        });
        done = true;
    }(checks, open, done));
    EXPECT_EQ(checks, 0); // not before the next pass
    frames(3, 0.1f);
    EXPECT_EQ(checks, 3);
    EXPECT_FALSE(done);
    open = true;
    frame(0.1f);
    EXPECT_TRUE(done);
    EXPECT_EQ(checks, 4);
}

TEST_F(RoutineTest, DestroyedOwnerDestroysTheRoutineAndFreesItsFrame) {
    struct Holder : Component {};
    Node* n = root("Holder");
    Holder* owner = n->addComponent<Holder>();
    int live = 0, steps = 0;
    auto h = Routines::start(Owner(owner), guarded(live, steps));
    frames(2, 0.1f);
    // One run inside start plus two resumes.
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(live, 1);
    LogCapture log;
    n->destroy();
    // The handle reports the end as soon as the owner is destroyed; the coroutine frame is only
    // required to be gone after the next pass, so live is checked below.
    EXPECT_FALSE(h.running());
    frame(0.1f);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(live, 0);
    EXPECT_EQ(log.text(), "");
}

TEST_F(RoutineTest, StopByHandleFreesTheFrameAtOnce) {
    int live = 0, steps = 0;
    auto h = Routines::start(Owner::none(), guarded(live, steps));
    auto other = Routines::start(Owner::none(), guarded(live, steps));
    EXPECT_EQ(live, 2);
    h.stop();
    EXPECT_EQ(live, 1);
    frame(0.1f);
    EXPECT_EQ(steps, 3); // two first runs and one resume of the other
    other.stop();
    EXPECT_EQ(live, 0);
}

TEST_F(RoutineTest, ARoutineStoppingItselfEndsAtItsNextSuspension) {
    int live = 0;
    bool after = false;
    // Passed by reference because the handle is assigned only after start returns. The routine
    // reads it after its first nextFrame, by which time it is set.
    RoutineHandle self;
    self = Routines::start(Owner::none(), [](int& live, RoutineHandle& self, bool& after) -> Routine {
        FrameGuard g(live);
        co_await nextFrame();
        // Stopping from inside can't free the frame that is executing, so the code runs on to the
        // next co_await and the frame is destroyed there.
        self.stop();
        co_await nextFrame();
        after = true;
    }(live, self, after));
    frames(3, 0.1f);
    EXPECT_FALSE(after);
    EXPECT_EQ(live, 0);
}

TEST_F(RoutineTest, AwaitedRoutineRunsToItsEndFirst) {
    Trace t;
    int live = 0;
    Routines::start(Owner::none(), outer(t, live));
    // The inner wait of 0.2 s is over in frame 2, and the outer routine goes on in that same frame
    // instead of losing one.
    frames(3, 0.1f);
    EXPECT_EQ(t.steps, (std::vector<std::string>{"outer start@0", "inner start@0", "inner end@2", "outer after inner@2"}));
    EXPECT_EQ(live, 0);

    // Stopping the outer routine also frees the inner one it is waiting on.
    auto h = Routines::start(Owner::none(), outer(t, live));
    EXPECT_EQ(live, 1);
    h.stop();
    EXPECT_EQ(live, 0);
}

TEST_F(RoutineTest, ThrowingRoutineIsLoggedAndEnds) {
    LogCapture log;
    bool otherRan = false;
    auto h = Routines::start(Owner::none(), []() -> Routine {
        co_await nextFrame();
        throw std::runtime_error("lost connection");
    }());
    // Started after the throwing routine and due in the same pass, so it shows that the exception
    // doesn't cut the pass short.
    Routines::start(Owner::none(), [](bool& ran) -> Routine {
        co_await nextFrame();
        ran = true;
    }(otherRan));
    frame(0.1f);
    EXPECT_TRUE(log.contains("[Routine] failed: lost connection"));
    EXPECT_FALSE(h.running());
    EXPECT_TRUE(otherRan);
}

TEST_F(RoutineTest, EndOfFrameResumesAfterTheOtherPasses) {
    std::vector<std::string> order;
    Routines::start(Owner::none(), [](std::vector<std::string>& order) -> Routine {
        co_await endOfFrame();
        order.push_back("routine");
    }(order));
    AnimSystem::atEndOfFrame(Owner::none(), [&] { order.push_back("callback"); });
    Node* gone = root("Gone");
    AnimSystem::atEndOfFrame(Owner(gone), [&] { order.push_back("dead owner"); });
    gone->destroy();
    // The phases are called by hand instead of through frame(), so that the state between the
    // routine pass and the end of the frame can be checked.
    Time::beginFrame(0.1f);
    AnimSystem::updateRoutines();
    EXPECT_TRUE(order.empty());
    AnimSystem::runEndOfFrame();
    // Plain callbacks run before routines here even though the routine was started first, and the
    // callback of the destroyed owner is dropped.
    EXPECT_EQ(order, (std::vector<std::string>{"callback", "routine"}));
}

TEST_F(RoutineTest, ClearDropsEveryRoutineWithoutResuming) {
    int live = 0, steps = 0;
    Routines::start(Owner::none(), guarded(live, steps));
    AnimSystem::clear();
    EXPECT_EQ(live, 0);
    frame(0.1f);
    // Still the single run made by start: clearing destroys the suspended frame without resuming
    // it.
    EXPECT_EQ(steps, 1);
}
