/*
 * Feeds raw frame lengths to the global clock and checks what comes out. Time::beginFrame turns
 * one real duration into a capped unscaled delta and a scaled delta, and adds to the running
 * totals; the scale has to be set before the frame it should affect.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/anim/Time.h"

using namespace sl;

namespace {
// The clock is static state shared by the whole test program, so it is reset on both sides of each
// test.
struct TimeTest : ::testing::Test {
    TimeTest() { Time::reset(); }
    ~TimeTest() override { Time::reset(); }
};
} // namespace

TEST_F(TimeTest, DeltaIsCappedAndScaledWhileRealTimeIsNot) {
    struct Case { float real, scale, delta, unscaled; };
    const Case cases[] = {
        {0.016f, 1, 0.016f, 0.016f},
        {0.5f, 1, 0.1f, 0.1f},     // a hitch counts as 0.1 s
        {0.05f, 2, 0.1f, 0.05f},
        {0.5f, 0.5f, 0.05f, 0.1f}, // the cap comes before the scale
        {0.05f, 0, 0, 0.05f},
        {-1, 1, 0, 0},
        {std::numeric_limits<float>::quiet_NaN(), 1, 0, 0},
    };
    double real = 0;
    int frames = 0;
    for (const auto& c : cases) {
        Time::setTimeScale(c.scale);
        Time::beginFrame(c.real);
        ++frames;
        // Real time adds the uncapped length, so the 0.5 s hitches count in full: 0.016 + 0.5 +
        // 0.05 + 0.5 + 0.05 = 1.116. The comparison is false for NaN, which leaves that case out
        // as well as the negative one.
        if (c.real > 0) real += c.real;
        EXPECT_FLOAT_EQ(Time::deltaTime(), c.delta) << c.real << " x" << c.scale;
        EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), c.unscaled) << c.real << " x" << c.scale;
    }
    EXPECT_EQ(Time::frameCount(), frames);
    EXPECT_NEAR(Time::realtimeSinceStartup(), real, 1e-6);
    EXPECT_NEAR(Time::time(), 0.016 + 0.1 + 0.1 + 0.05, 1e-6);
}

TEST_F(TimeTest, NegativeScaleStopsTimeAndResetStartsOver) {
    Time::setTimeScale(-3);
    EXPECT_EQ(Time::timeScale(), 0.f);
    Time::beginFrame(0.1f);
    EXPECT_EQ(Time::deltaTime(), 0.f);
    Time::reset();
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::time(), 0.0);
}
