/*
 * Checks the easing curves as plain functions from a time fraction to a progress value, with no
 * clock or tween involved. Two of the tests walk the enum by casting 0 to kEaseCount - 1, which
 * needs its values to be contiguous from 0; an ease added inside that range gets its end points
 * and name checked without an edit here. The tables and overshoot checks pin down the shape in
 * between.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/Ease.h"

using namespace sl;

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i < kEaseCount; ++i) {
        const Ease e = static_cast<Ease>(i);
        // The ends are compared exactly, because a curve that stopped at 0.9999 would leave an
        // animated value short of its target.
        EXPECT_EQ(evaluateEase(e, 0.f), 0.f) << easeName(e);
        EXPECT_EQ(evaluateEase(e, 1.f), 1.f) << easeName(e);
        // Outside [0, 1] the ends hold.
        EXPECT_EQ(evaluateEase(e, -0.5f), 0.f) << easeName(e);
        EXPECT_EQ(evaluateEase(e, 2.f), 1.f) << easeName(e);
        // Close to the ends the curve is close to them too (no jump at the end points; the
        // circular eases are steepest there).
        EXPECT_NEAR(evaluateEase(e, 1e-4f), 0.f, 0.02f) << easeName(e);
        EXPECT_NEAR(evaluateEase(e, 1 - 1e-4f), 1.f, 0.02f) << easeName(e);
    }
}

TEST(Ease, KnownValuesInBetween) {
    struct Case { Ease ease; float t; float value; };
    // InBounce mirrors OutBounce: OutBounce(0.5) = 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 =
    // 0.765625, and 1 - 0.765625 = 0.234375.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InSine, 0.5f, 1 - std::cos(0.25f * 3.14159265f)},
        {Ease::OutSine, 0.5f, std::sin(0.25f * 3.14159265f)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, std::pow(2.f, -5.f)},
        {Ease::OutExpo, 0.5f, 1 - std::pow(2.f, -5.f)},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::OutBounce, 1 / 2.75f, 1.f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutCubic, 0.5f, 0.5f},
    };
    for (const auto& c : cases) EXPECT_NEAR(evaluateEase(c.ease, c.t), c.value, 1e-5f) << easeName(c.ease) << " t=" << c.t;
}

TEST(Ease, BackAndElasticOvershoot) {
    EXPECT_LT(evaluateEase(Ease::InBack, 0.3f), 0.f);
    EXPECT_GT(evaluateEase(Ease::OutBack, 0.7f), 1.f);
    EXPECT_NEAR(evaluateEase(Ease::OutBack, 0.5f), 1.0877f, 1e-4f);
    // An elastic curve swings around 1, so a single sample could fall below it; the largest of 99
    // has to pass 1.
    float maxOut = 0;
    for (int i = 1; i < 100; ++i) maxOut = std::max(maxOut, evaluateEase(Ease::OutElastic, i / 100.f));
    EXPECT_GT(maxOut, 1.f);
}

TEST(Ease, NamesRoundTripAndUnknownNamesFail) {
    for (int i = 0; i < kEaseCount; ++i) {
        const Ease e = static_cast<Ease>(i);
        ASSERT_TRUE(easeFromName(easeName(e)).has_value());
        EXPECT_EQ(*easeFromName(easeName(e)), e);
    }
    EXPECT_FALSE(easeFromName("OutWobble").has_value());
    // Lookup is case sensitive.
    EXPECT_FALSE(easeFromName("outback").has_value());
}
