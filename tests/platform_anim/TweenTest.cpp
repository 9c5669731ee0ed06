/*
 * Plays tweens and sequences over simulated frames and compares the driven values with ones worked
 * out by hand. A tween reads its start through a getter when it begins, then writes eased values
 * through a setter until its duration is used up; a sequence places tweens, pauses and callbacks
 * on one timeline and advances them together. Results must depend on elapsed time and not on how
 * it is cut into frames. Owners bound the lifetime, and handles stay usable for queries after
 * their tween has ended.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/anim/Tweens.h"
#include "platform/core/Log.h"
#include "platform_anim/AnimFrame.h"

using namespace sl;
using sl::test::AnimFrameTest;

namespace {

// The driven value and the call log are members, so that setters and callbacks can reach them
// through this. Each test gets a fresh fixture, with x back at 0.
class TweenTest : public AnimFrameTest {
protected:
    // A value the tweens drive, owned by `owner`.
    TweenHandle tweenX(float to, float duration) {
        // The getter isn't read here but when the tween begins, which is why tests can change x
        // between creating a tween and its first step.
        return Tweens::to<float>(Owner(owner), [this] { return x; }, [this](float v) { x = v; }, to, duration);
    }
    Node* owner = root("Owner");
    float x = 0;
    std::vector<std::string> calls;
};

} // namespace

TEST_F(TweenTest, ValueFollowsEaseOverElapsedTime) {
    // InQuad squares the fraction: after 0.1 s x is 10 * 0.01 = 0.1, after 0.5 s it is 10 * 0.25 =
    // 2.5.
    tweenX(10, 1).setEase(Ease::InQuad);
    frame(0.1f);
    EXPECT_NEAR(x, 0.1f, 1e-4f);
    frames(4, 0.1f);
    EXPECT_NEAR(x, 2.5f, 1e-4f);
    frames(5, 0.1f);
    // The end is compared exactly, so summed rounding in the ten frame times must not leave x just
    // short of 10.
    EXPECT_EQ(x, 10.f);
    EXPECT_EQ(Tweens::count(), 0u);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    tweenX(10, 0.2f).setDelay(0.2f).setEase(Ease::Linear);
    frame(0.1f);
    x = 4; // changed during the delay: the tween starts from here
    frame(0.1f);
    // The delay ends exactly here, with no time left over for the tween to move x.
    EXPECT_EQ(x, 4.f);
    frame(0.1f);
    // Half of the way from 4 to 10. A start value read at creation would have given 5.
    EXPECT_NEAR(x, 7.f, 1e-4f);
    frame(0.1f);
    EXPECT_EQ(x, 10.f);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    tweenX(1, 1);
    frames(5, 0.1f);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75.
    EXPECT_NEAR(x, 0.75f, 1e-4f);
}

TEST_F(TweenTest, OneLongStepEndsWhereTenShortStepsEnd) {
    // Steps whose boundaries fall inside frames: 0.05, 0.17, 0.20 (interval), 0.40.
    auto run = [this](float dt, int perSample) {
        // The first step reads its start from x, so both runs have to begin at 0 to be comparable.
        x = 0;
        calls.clear();
        auto get = [this] { return x; };
        auto set = [this](float v) { x = v; };
        Sequence s = Tweens::sequence(Owner(owner));
        s.append(Tweens::to<float>(Owner(owner), get, set, 5.f, 0.05f).setEase(Ease::OutCubic))
            .appendCallback([this] { calls.push_back("a"); })
            .append(Tweens::to<float>(Owner(owner), get, set, 1.f, 0.12f).setEase(Ease::InOutSine))
            .appendInterval(0.03f)
            .appendCallback([this] { calls.push_back("b"); })
            .append(Tweens::to<float>(Owner(owner), get, set, 8.f, 0.2f).setEase(Ease::OutBack));
        std::vector<float> samples;
        for (int i = 0; i < 5; ++i) {
            frames(perSample, dt);
            samples.push_back(x);
        }
        return samples;
    };
    const auto big = run(0.1f, 1);
    // Copied because the next run clears calls.
    const auto bigCalls = calls;
    // The second run needs an empty animation system and a clock at zero, so that nothing of the
    // first can leak into it.
    AnimSystem::clear();
    Time::reset();
    const auto small = run(0.01f, 10);
    ASSERT_EQ(big.size(), small.size());
    for (size_t i = 0; i < big.size(); ++i) EXPECT_NEAR(big[i], small[i], 1e-3f) << "sample " << i;
    EXPECT_EQ(bigCalls, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(calls, bigCalls);
    EXPECT_EQ(big.back(), 8.f);
    // At 0.1 s the second step is 0.05 s into its 0.12 s from 5 to 1.
    EXPECT_NEAR(big[0], 5 + (1 - 5) * evaluateEase(Ease::InOutSine, 0.05f / 0.12f), 1e-4f);
}

TEST_F(TweenTest, SequenceSamplesAndCallbacksFollowTheTimeline) {
    // 0.0-0.2 x -> 10 linear; joined 0.0-0.4 y -> 4 InQuad; callback at 0.3; 0.2 pause;
    // then 0.4-0.6 x -> 0 OutQuad; a callback at the end. Prepending 0.1 s shifts it all.
    float y = 0;
    std::vector<std::pair<std::string, int64_t>> at;
    Sequence s = Tweens::sequence(Owner(owner));
    // A join starts together with the step appended before it, and a later append goes after the
    // longest of them. The second x tween therefore starts at 0.4, where y ends, and not at 0.2,
    // where the first x tween ends.
    s.append(tweenX(10, 0.2f).setEase(Ease::Linear))
        .join(Tweens::to<float>(Owner(owner), [&] { return y; }, [&](float v) { y = v; }, 4.f, 0.4f).setEase(Ease::InQuad))
        .insertCallback(0.3f, [&] { at.push_back({"mid", Time::frameCount()}); })
        .append(tweenX(0, 0.2f).setEase(Ease::OutQuad))
        .appendCallback([&] { at.push_back({"end", Time::frameCount()}); })
        .prependInterval(0.1f);
    s.onComplete([&] { at.push_back({"complete", Time::frameCount()}); });
    // 0.6 s of steps plus the 0.1 s put in front.
    EXPECT_NEAR(s.duration(), 0.7, 1e-6);

    struct Sample { float x, y; };
    const Sample expected[] = {
        {0, 0},                               // 0.1: the prepended pause
        {5, 4 * 0.0625f},                     // 0.2
        {10, 4 * 0.25f},                      // 0.3
        {10, 4 * 0.5625f},                    // 0.4: callback at 0.3 of the steps
        {10, 4},                              // 0.5
        {10 * (1 - 0.75f), 4},                // 0.6
        {0, 4},                               // 0.7
    };
    for (size_t i = 0; i < std::size(expected); ++i) {
        frame(0.1f);
        EXPECT_NEAR(x, expected[i].x, 1e-4f) << "frame " << i + 1;
        EXPECT_NEAR(y, expected[i].y, 1e-4f) << "frame " << i + 1;
    }
    // The callback inserted at 0.3 moved to 0.4 with the prepended pause, hence frame 4. In frame
    // 7 the callback at the end of the timeline comes before the sequence's own onComplete.
    EXPECT_EQ(at, (std::vector<std::pair<std::string, int64_t>>{{"mid", 4}, {"end", 7}, {"complete", 7}}));
    EXPECT_FALSE(s.isActive());
}

TEST_F(TweenTest, CallbacksInOneLongFrameRunInTimeOrder) {
    Sequence s = Tweens::sequence(Owner(owner));
    // The callbacks are inserted in reverse, so the expected order can only come from their times.
    // A nested tween's onComplete takes its place in that order too.
    s.append(tweenX(1, 0.06f).onComplete([&] { calls.push_back("tween end 0.06"); }))
        .insertCallback(0.05f, [&] { calls.push_back("cb 0.05"); })
        .insertCallback(0.02f, [&] { calls.push_back("cb 0.02"); })
        .insertCallback(0.0f, [&] { calls.push_back("cb 0"); });
    frame(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"cb 0", "cb 0.02", "cb 0.05", "tween end 0.06"}));
}

TEST_F(TweenTest, RestartAndYoyoLoops) {
    struct Case { LoopType type; float at[6]; };
    const Case cases[] = {
        {LoopType::Restart, {5, 0, 5, 10, 10, 10}}, // at 0.2 the second cycle has begun
        {LoopType::Yoyo, {5, 10, 5, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        // The start value is read when the tween begins, and the Restart case leaves x at 10.
        x = 0;
        int loops = 0, completes = 0;
        tweenX(10, 0.2f).setEase(Ease::Linear).setLoops(2, c.type).onLoop([&] { ++loops; }).onComplete([&] { ++completes; });
        // Two cycles of 0.2 s end at frame 4; the two extra frames check that the final value
        // holds and that no callback fires again.
        for (int i = 0; i < 6; ++i) {
            frame(0.1f);
            EXPECT_NEAR(x, c.at[i], 1e-4f) << "type " << static_cast<int>(c.type) << " frame " << i + 1;
        }
        // onLoop marks the change from one cycle to the next, so two cycles give one call; the end
        // of the last is reported by onComplete alone.
        EXPECT_EQ(loops, 1);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenTest, InfiniteYoyoSequenceKeepsGoingBackAndForth) {
    Sequence s = Tweens::sequence(Owner(owner));
    s.append(tweenX(10, 0.2f).setEase(Ease::Linear)).appendCallback([&] { calls.push_back("top"); });
    s.setLoops(-1, LoopType::Yoyo);
    // An endless sequence has no length and reports -1, so callers must not use the result as a
    // time without checking.
    EXPECT_EQ(s.duration(), -1);
    const float expected[] = {5, 10, 5, 0, 5, 10, 5};
    for (float e : expected) {
        frame(0.1f);
        EXPECT_NEAR(x, e, 1e-4f);
    }
    EXPECT_TRUE(s.isActive());
    // The top is reached going forward at 0.2 and 0.6 s, frames 2 and 6. The backward pass, which
    // starts from the same point at 0.2 s, doesn't run the callback.
    EXPECT_EQ(calls.size(), 2u); // forward passes only
}

TEST_F(TweenTest, KillWithAndWithoutComplete) {
    int completes = 0, kills = 0;
    auto a = tweenX(10, 1).setEase(Ease::Linear).onComplete([&] { ++completes; }).onKill([&] { ++kills; });
    frame(0.1f);
    a.kill();
    frame(0.1f);
    // A plain kill leaves the value where the last step put it, 0.1 of the way to 10.
    EXPECT_NEAR(x, 1, 1e-4f);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(a.isActive());

    Sequence s = Tweens::sequence(Owner(owner));
    s.append(tweenX(3, 1)).appendCallback([&] { calls.push_back("cb"); }).append(tweenX(7, 1));
    s.onComplete([&] { ++completes; });
    frame(0.1f);
    // Completing plays out what is left in order: the first tween is only a tenth done, yet the
    // callback runs and the second tween writes its end value.
    s.kill(true);
    EXPECT_EQ(x, 7.f);
    EXPECT_EQ(calls, std::vector<std::string>{"cb"});
    EXPECT_EQ(completes, 1);
    s.kill(true); // already ended: nothing more
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, KillByTargetTouchesOnlyThatTarget) {
    Node* other = root("Other");
    float y = 0;
    tweenX(10, 1);
    Tweens::sequence(Owner(owner)).append(tweenX(5, 1));
    Tweens::to<float>(Owner(other), [&] { return y; }, [&](float v) { y = v; }, 10.f, 1);
    EXPECT_TRUE(Tweens::isTweening(owner));
    // The count is 2, not 3: the lone tween and the sequence. The tween inside the sequence
    // belongs to it and isn't counted by itself.
    EXPECT_EQ(Tweens::kill(owner, true), 2);
    EXPECT_FALSE(Tweens::isTweening(owner));
    EXPECT_TRUE(Tweens::isTweening(other));
    frame(0.1f);
    EXPECT_GT(y, 0.f);
}

TEST_F(TweenTest, DestroyedOwnerStopsSilentlyUnlessCompletionIsGuaranteed) {
    Node* a = root("A");
    Node* b = root("B");
    int aCalls = 0, bCompletes = 0, bKills = 0;
    Tweens::scale(a, 2.f, 1).onComplete([&] { ++aCalls; }).onKill([&] { ++aCalls; }).onStep([&] { ++aCalls; });
    Sequence seq = Tweens::sequence(Owner(a));
    seq.appendInterval(0.1f).appendCallback([&] { ++aCalls; });
    Tweens::scale(b, 2.f, 1).guaranteeCompletion().onComplete([&] { ++bCompletes; }).onKill([&] { ++bKills; });
    frame(0.05f);
    // Taken after one frame because onStep may already have counted; what matters is that the
    // number stays put after the destroy.
    const int stepsSoFar = aCalls;
    LogCapture log;
    a->destroy();
    b->destroy();
    frames(20, 0.1f);
    EXPECT_EQ(aCalls, stepsSoFar);
    // The guaranteed tween reports completion once although its node is gone, so game logic
    // waiting on onComplete isn't left hanging.
    EXPECT_EQ(bCompletes, 1);
    EXPECT_EQ(bKills, 1);
    EXPECT_EQ(log.text(), "");
    EXPECT_EQ(Tweens::count(), 0u);
}

TEST_F(TweenTest, StepWhoseOwnTargetDiesStandsStillInsideASequence) {
    Node* child = Node::create("Child", owner);
    Sequence s = Tweens::sequence(Owner(owner));
    s.append(Tweens::scale(child, 3.f, 0.2f)).append(tweenX(10, 0.2f).setEase(Ease::Linear));
    frame(0.1f);
    child->destroy();
    // The dead step still takes up its time: its 0.2 s and the 0.2 s of x are over at 0.4 s, and
    // these frames reach 0.5 s.
    frames(4, 0.1f);
    EXPECT_EQ(x, 10.f); // the rest of the sequence still plays
}

TEST_F(TweenTest, UnscaledTweensIgnoreTimeScale) {
    float y = 0;
    Time::setTimeScale(0);
    // setUpdate(true) puts the tween on unscaled time; the one below stays on game time, which
    // stands still at scale 0.
    tweenX(10, 0.5f).setEase(Ease::Linear).setUpdate(true);
    Tweens::to<float>(Owner(owner), [&] { return y; }, [&](float v) { y = v; }, 10.f, 0.5f);
    frames(5, 0.1f);
    EXPECT_EQ(x, 10.f);
    EXPECT_EQ(y, 0.f);
}

TEST_F(TweenTest, RelativeEndIsAddedToTheStart) {
    x = 3;
    // The -1 is an offset here, so x ends at 3 - 1 = 2.
    tweenX(-1, 0.2f).setRelative();
    frames(2, 0.1f);
    EXPECT_EQ(x, 2.f);
}

TEST_F(TweenTest, PausedTweenHoldsUntilPlayed) {
    auto h = tweenX(10, 0.4f).setEase(Ease::Linear);
    frame(0.1f);
    h.pause();
    frames(3, 0.1f);
    // The three paused frames don't count: x stays at a quarter of the way, and the 0.3 s still
    // missing are played after play().
    EXPECT_NEAR(x, 2.5f, 1e-4f);
    EXPECT_FALSE(h.isPlaying());
    h.play();
    frames(3, 0.1f);
    EXPECT_EQ(x, 10.f);
}

TEST_F(TweenTest, Int64ValueRoundsEachStepAndEndsExactly) {
    std::vector<int64_t> steps;
    // Numbers this large need 64-bit handling: a float near 10^12 has steps of 65536, so the
    // difference of 10 would vanish.
    const int64_t from = 1'000'000'000'000LL, to = 1'000'000'000'010LL;
    Tweens::value64(Owner::none(), from, to, 0.4f, [&](int64_t v) { steps.push_back(v); }).setEase(Ease::Linear);
    frames(6, 0.1f);
    // The offsets before rounding are 2.5, 5, 7.5 and 10. Six frames ran, but the setter isn't
    // called again once the end is reached.
    EXPECT_EQ(steps, (std::vector<int64_t>{from + 3, from + 5, from + 8, to})); // 2.5 rounds away from 0
}

TEST_F(TweenTest, BezierPathStartsAtTheTargetAndEndsAtTheEndPoint) {
    // A quarter-circle-like curve from (0,0) to (1,1) with controls (0,0.5) and (0.5,1).
    Node* n = Node::create("Medal", owner);
    // The end point comes first, followed by its two control points. The start isn't in the list,
    // as it is the node's position when the tween begins.
    const std::array<Vec3, 3> waypoints{Vec3{1, 1, 0}, Vec3{0, 0.5f, 0}, Vec3{0.5f, 1, 0}};
    std::vector<Vec3> seen;
    Tweens::movePath(n, waypoints, 0.5f).setEase(Ease::Linear).onStep([&] { seen.push_back(n->position()); });
    frames(5, 0.1f);
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_NEAR(seen.back().x, 1, 1e-5f);
    EXPECT_NEAR(seen.back().y, 1, 1e-5f);
    // The curve is symmetric about y = 1 - x, so half its length is its parameter 0.5:
    // (P0 + 3 c1 + 3 c2 + P1) / 8 = (0.3125, 0.6875), reached at half the time.
    n->setPosition({0, 0, 0});
    Tweens::movePath(n, waypoints, 0.5f).setEase(Ease::Linear);
    // 0.25 s in all, half of the duration.
    frames(2, 0.1f);
    frame(0.05f);
    EXPECT_NEAR(n->position().x, 0.3125f, 0.005f);
    EXPECT_NEAR(n->position().y, 0.6875f, 0.005f);
    // Every point lies on the same side of the chord (a curve, not a straight line).
    for (const auto& p : seen) EXPECT_GE(p.y - p.x, -1e-5f);
}

TEST_F(TweenTest, NodeTweensMoveScaleRotateAndResize) {
    Node* n = Node::create("N", owner);
    // 90 and -270 degrees are the same direction, so a tween taking the shortest way wouldn't turn
    // at all. This one passes through -90, a full turn backwards.
    n->setLocalEulerZ(90);
    Tweens::moveAnchored(n, {100, -50}, 0.2f).setEase(Ease::Linear);
    Tweens::scale(n, 2.f, 0.2f).setEase(Ease::Linear);
    Tweens::rotate(n, -270, 0.2f).setEase(Ease::Linear);
    Tweens::size(n, {300, 40}, 0.2f).setEase(Ease::Linear);
    frame(0.1f);
    EXPECT_NEAR(n->anchoredPosition().x, 50, 1e-3f);
    EXPECT_NEAR(n->localScale().x, 1.5f, 1e-5f);
    EXPECT_NEAR(n->localEulerZ(), -90, 1e-3f); // no shortest-way wrapping
    EXPECT_NEAR(n->sizeDelta().x, 200, 1e-3f);
    frame(0.1f);
    EXPECT_EQ(n->anchoredPosition(), Vec2(100, -50));
    // A single scale number is applied to all three axes.
    EXPECT_EQ(n->localScale(), Vec3(2, 2, 2));
    EXPECT_EQ(n->localEulerZ(), -270.f);
    EXPECT_EQ(n->sizeDelta(), Vec2(300, 40));

    // With the parent raised by 3, world y = 2 means local y = 2 - 3 = -1, which is what the check
    // on localPosition below relies on.
    owner->setLocalPosition({0, 3, 0});
    Tweens::move(n, Vec3{1, 2, 0}, 0.1f); // world: the parent's offset is taken into account
    Node* other = root("Other");
    Tweens::moveLocalY(other, 5, 0.1f);
    frame(0.1f);
    EXPECT_NEAR(n->position().x, 1, 1e-4f);
    EXPECT_NEAR(n->position().y, 2, 1e-4f);
    EXPECT_NEAR(n->localPosition().y, -1, 1e-4f);
    EXPECT_EQ(other->localPosition().y, 5.f);
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndOtherTweensGoOn) {
    LogCapture log;
    float y = 0;
    tweenX(1, 0.1f).onComplete([] { throw std::runtime_error("bad end"); });
    Tweens::to<float>(Owner(owner), [&] { return y; }, [&](float v) { y = v; }, 1.f, 0.1f);
    frame(0.1f);
    EXPECT_TRUE(log.contains("[Tween] onComplete failed: bad end"));
    // The second tween ends in the same frame as the throwing one, so the exception must not stop
    // the pass between them.
    EXPECT_EQ(y, 1.f);
}

TEST_F(TweenTest, SequenceRefusesStepsThatAlreadyPlayOrBelongElsewhere) {
    LogCapture log;
    auto playing = tweenX(1, 1);
    frame(0.1f);
    Sequence s = Tweens::sequence(Owner(owner));
    // This tween has already begun, so the sequence logs and leaves it alone instead of taking it
    // over halfway.
    s.append(playing);
    EXPECT_NE(log.text(), "");
    EXPECT_TRUE(playing.isActive()); // still playing on its own
    auto step = tweenX(2, 1);
    Sequence other = Tweens::sequence(Owner(owner));
    s.append(step);
    // Clears the message of the first refusal, so that the next check can only see the one from
    // the second sequence.
    log.clear();
    other.append(step);
    EXPECT_TRUE(log.contains("[Tween]"));
    s.append(s);
    // Only step counts, with its 1 s: neither the refused tween nor the sequence appended to
    // itself made s longer.
    EXPECT_NEAR(s.duration(), 1, 1e-6);
}

TEST_F(TweenTest, TweenMadeInACallbackStartsNextPass) {
    float y = 0;
    // The new tween is created while the pass is under way. It isn't advanced by the 0.1 s of that
    // frame, which would have finished it at once.
    tweenX(1, 0.1f).onComplete([&] {
        Tweens::to<float>(Owner(owner), [&] { return y; }, [&](float v) { y = v; }, 1.f, 0.1f).setEase(Ease::Linear);
    });
    frame(0.1f);
    EXPECT_EQ(y, 0.f);
    // Half of the 0.1 s duration, so a linear y is at 0.5.
    frame(0.05f);
    EXPECT_NEAR(y, 0.5f, 1e-4f);
}

TEST_F(TweenTest, SequenceCompletedFromItsOwnCallbackEndsOnce) {
    int completes = 0;
    Sequence s = Tweens::sequence(Owner(owner));
    s.append(tweenX(1, 0.1f))
        .appendCallback([&] { s.kill(true); })
        .append(tweenX(9, 1).setEase(Ease::Linear))
        .appendCallback([&] { calls.push_back("last"); });
    s.onComplete([&] { ++completes; });
    // The two frames after the completing one would expose a repeated callback or onComplete.
    frames(3, 0.1f);
    EXPECT_EQ(x, 9.f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(calls, std::vector<std::string>{"last"});
    EXPECT_FALSE(s.isActive());
}
