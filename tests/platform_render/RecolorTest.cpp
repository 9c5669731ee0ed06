/*
 * Runs single RGBA pixels through `recolor` and compares each channel with a worked value, then
 * checks that the keys of different effects differ.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/render/Recolor.h"

using namespace sl;

namespace {
using Px = std::array<uint8_t, 4>;
// Takes the pixel by value, so the case table keeps its input; the 1 is the number of pixels.
Px apply(Px p, const ImageEffect& e) {
    recolor(p.data(), 1, e);
    return p;
}
} // namespace

// Alpha is part of each expectation: grey keeps it at 200, while a single colour multiplies it by
// its own, 128 * 0.5 = 64. Pure red turns to 76, about 0.3 of 255, and not to a plain third.
TEST(Recolor, LooksChangeColourAsExpected) {
    struct Case {
        const char* what;
        Px in;
        ImageEffect effect;
        Px out;
        int tol;
    } cases[] = {
        {"none keeps", {10, 20, 30, 40}, {}, {10, 20, 30, 40}, 0},
        {"grey by luminance", {255, 0, 0, 200}, ImageEffect::grey(), {76, 76, 76, 200}, 1},
        {"grey of white", {255, 255, 255, 255}, ImageEffect::grey(), {255, 255, 255, 255}, 1},
        {"single colour keeps the shape", {12, 200, 9, 128}, ImageEffect::singleColor(Color(0, 0, 1, 0.5f)), {0, 0, 255, 64}, 1},
        {"hue 0 is identity", {200, 50, 25, 255}, ImageEffect::hueShift(0), {200, 50, 25, 255}, 1},
        {"hue a third turns red to green", {255, 0, 0, 255}, ImageEffect::hueShift(1.f / 3), {0, 255, 0, 255}, 2},
        {"hue a whole turn is identity", {200, 50, 25, 255}, ImageEffect::hueShift(1), {200, 50, 25, 255}, 1},
        {"hue leaves grey alone", {90, 90, 90, 255}, ImageEffect::hueShift(0.4f), {90, 90, 90, 255}, 1},
    };
    for (const Case& c : cases) {
        const Px got = apply(c.in, c.effect);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.out[i], c.tol) << c.what << " channel " << i;
    }
}

TEST(Recolor, KeysTellLooksApart) {
    // No effect has an empty key, and the looks below must not share one.
    EXPECT_EQ(ImageEffect{}.key(), "");
    EXPECT_NE(ImageEffect::grey().key(), ImageEffect::singleColor(Color::white()).key());
    EXPECT_NE(ImageEffect::hueShift(0.1f).key(), ImageEffect::hueShift(0.2f).key());
    EXPECT_NE(ImageEffect::singleColor(Color(1, 0, 0)).key(), ImageEffect::singleColor(Color(0, 1, 0)).key());
}
