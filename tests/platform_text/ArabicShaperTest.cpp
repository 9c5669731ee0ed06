#include <gtest/gtest.h>

#include "platform/core/Utf.h"
#include "platform/text/ArabicShaper.h"

namespace sl::text {
namespace {

std::u32string shaped(std::string_view s, ArabicShapeOptions o = {}) { return utf::toUtf32(arabicShape(s, o)); }

TEST(ArabicShape, WordComesOutJoinedInVisualOrder) {
    // "عربي": ain initial, reh final (reh never joins onward), beh initial, yeh final; drawn
    // left to right, so the last letter comes first.
    EXPECT_EQ(shaped("عربي"), (std::u32string{0xFEF2, 0xFE91, 0xFEAE, 0xFECB}));
}

TEST(ArabicShape, LamAlefBecomesOneLigature) {
    // "لا" is one glyph.
    EXPECT_EQ(shaped("لا"), (std::u32string{0xFEFB}));
}

TEST(ArabicShape, TashkeelSwitch) {
    // "بَ": beh with fatha.
    EXPECT_EQ(shaped("بَ"), (std::u32string{0xFE8F}));
    auto kept = shaped("بَ", {.tashkeel = true});
    EXPECT_NE(kept.find(0x064E), std::u32string::npos);
}

TEST(ArabicShape, HinduDigitsSwitchAndMixedRuns) {
    // Digits stay in reading order inside right-to-left text.
    EXPECT_EQ(shaped("12"), U"12");
    EXPECT_EQ(shaped("12", {.hinduDigits = true}), (std::u32string{0x0661, 0x0662}));
    auto mixed = shaped("ب 12");
    EXPECT_EQ(mixed, (std::u32string{U'1', U'2', U' ', 0xFE8F}));
}

TEST(ArabicShape, LatinTextAndLinesAreKept) {
    EXPECT_EQ(arabicShape("Level 5"), "Level 5");
    EXPECT_EQ(arabicShape(""), "");
    // Each line is ordered by itself.
    EXPECT_EQ(shaped("بي\nبي"), (std::u32string{0xFEF2, 0xFE91, U'\n', 0xFEF2, 0xFE91}));
}

} // namespace
} // namespace sl::text
