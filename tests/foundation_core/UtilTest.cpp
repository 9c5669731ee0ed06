/*
 * Pins down the general helpers: weighted and shuffled picks, divisors, number and version texts,
 * curve points, and a vector used as queue or stack. Random helpers draw from a source that
 * ScopedRandom installs. A scripted source fixes each draw and counts them, so a test can also
 * tell how many draws were used; a seeded one serves checks that must hold for any draw.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/core/CoreExtensionMethods.h"
#include "foundation/core/Util.h"

using namespace sl;

namespace {
std::shared_ptr<ScriptedRandom> script() { return std::make_shared<ScriptedRandom>(); }
} // namespace

TEST(UtilRandomIndex, StubbedDrawsMapToWeights) {
    struct Case { int r; int index; };
    // The weights 2, 3, 5 have running sums 2, 5, 10, and the pick is the first index whose sum is
    // above the draw: 4 is below 5 and gives index 1, while 5 is not and gives index 2.
    const Case cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {9, 2}};
    for (const auto& c : cases) {
        auto s = script();
        s->ints({c.r});
        ScopedRandom scope(s);
        EXPECT_EQ(Util::RandomIndex({2, 3, 5}), c.index) << "r=" << c.r;
        EXPECT_EQ(s->intsDrawn(), 1);
    }
}

TEST(UtilRandomIndex, ZeroWeightsAndEmptyList) {
    ScopedRandom scope(std::make_shared<SeededRandom>(5));
    for (int i = 0; i < 200; ++i) {
        // An entry of weight zero is passed over wherever it stands; only when all weights are
        // zero does the last index come back.
        EXPECT_EQ(Util::RandomIndex({0, 0, 5}), 2);
        EXPECT_NE(Util::RandomIndex({3, 0, 1}), 1);
        EXPECT_EQ(Util::RandomIndex({0, 0, 0}), 2);
    }
    EXPECT_EQ(Util::RandomIndex({}), -1);
}

TEST(UtilShuffle, SwapsFromTheTopDownWithOneDrawEach) {
    auto s = script();
    s->ints({0, 1, 0}); // i=3 swaps with 0, i=2 with 1, i=1 with 0
    ScopedRandom scope(s);
    std::vector<int> v{10, 20, 30, 40};
    Util::ShuffleList(v);
    // Step by step: 40 20 30 10, then 40 30 20 10, then 30 40 20 10.
    EXPECT_EQ(v, (std::vector<int>{30, 40, 20, 10}));
    EXPECT_EQ(s->intsDrawn(), 3);
}

TEST(UtilShuffle, ShortListsDrawNothing) {
    auto s = script();
    ScopedRandom scope(s);
    std::vector<int> one{7}, none;
    Util::ShuffleList(one);
    Util::ShuffleList(none);
    EXPECT_EQ(one, std::vector<int>{7});
    EXPECT_EQ(s->intsDrawn(), 0);
}

TEST(UtilShuffle, SingleCycleShuffleMovesEveryElement) {
    ScopedRandom scope(std::make_shared<SeededRandom>(11));
    for (int round = 0; round < 50; ++round) {
        // Each value equals its starting index, so v[i] == i would mean an element stayed where it
        // was.
        std::vector<int> v{0, 1, 2, 3, 4, 5};
        Util::shuffle(v);
        for (int i = 0; i < 6; ++i) EXPECT_NE(v[i], i);
    }
}

TEST(UtilDivisors, AscendingWithSquareRootTwice) {
    struct Case { int n; std::vector<int> divisors; };
    // Divisors come in pairs, and a square root is paired with itself: 16 lists 4 twice and 1
    // gives {1, 1}. Zero and negative numbers give an empty list.
    const Case cases[] = {
        {16, {1, 2, 4, 4, 8, 16}}, {12, {1, 2, 3, 4, 6, 12}}, {1, {1, 1}}, {13, {1, 13}},
        {36, {1, 2, 3, 4, 6, 6, 9, 12, 18, 36}}, {0, {}}, {-4, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Util::GetDivisors(c.n), c.divisors) << c.n;
}

TEST(UtilWeightedValue, LengthMismatchAndTopOfRange) {
    EXPECT_EQ(Util::getRandomValueWithWeight({1, 2, 3}, {1, 1}), -1);
    auto s = script();
    // One float goes to each of the three calls below, in this order.
    s->floats({1.0f, 0.0f, 0.5f});
    ScopedRandom scope(s);
    // 1/3 + 1/3 + 1/3 in single precision may end just below 1; 1.0 still picks the last number.
    EXPECT_EQ(Util::getRandomValueWithWeight({1, 2, 3}, {1, 1, 1}), 3);
    EXPECT_EQ(Util::getRandomValueWithWeight({1, 2, 3}, {1, 1, 1}), 1);
    // With weights 0 and 1 a draw of 0.5 has to pass over the first value.
    EXPECT_EQ(Util::getRandomValueWithWeight({4, 5}, {0, 1}), 5);
}

TEST(UtilWeightedValue, NoRepeatSkipsListedValues) {
    auto s = script();
    // 1 is on the excluded list, so the first two draws are thrown away and the third is returned.
    s->ints({1, 1, 2});
    ScopedRandom scope(s);
    EXPECT_EQ(Util::getRandomNumNoRepeating(0, 3, {1}), 2);
    EXPECT_EQ(s->intsDrawn(), 3);
}

TEST(UtilNumbers, FloatEqualityIsExact) {
    const float sum = 0.1f + 0.2f;
    // The expected side is the plain comparison itself, so the test demands exactness without
    // saying whether the two floats are equal.
    EXPECT_EQ(Util::isFloatEqual(sum, 0.3f), sum == 0.3f);
    // Exact comparison keeps the IEEE rules: NaN differs from itself, both zeros are equal, and
    // neighbouring floats are different.
    EXPECT_FALSE(Util::isFloatEqual(std::nanf(""), std::nanf("")));
    EXPECT_TRUE(Util::isFloatEqual(0.0f, -0.0f));
    EXPECT_FALSE(Util::isFloatEqual(1.0f, std::nextafter(1.0f, 2.0f)));
}

TEST(UtilNumbers, GroupedAndShortNumbers) {
    EXPECT_EQ(Util::toThreeParts(0), "0");
    EXPECT_EQ(Util::toThreeParts(1234567), "1,234,567");
    EXPECT_EQ(Util::toThreeParts(-1000), "-1,000");
    EXPECT_EQ(Util::formatNumber(9999), "9,999");
    EXPECT_EQ(Util::formatNumber(25000), "25K");
    EXPECT_EQ(Util::formatNumber(2500000), "2.5M");
}

TEST(UtilNumbers, CompareVersion) {
    EXPECT_EQ(Util::compareVersion("1.2.3", "1.2.3"), 0);
    // Parts compare as numbers, so 10 is above 9, where comparing text would say the opposite.
    EXPECT_EQ(Util::compareVersion("1.10", "1.9"), 1);
    // When the shared parts are equal the shorter version is the lower one, even if the extra part
    // is 0.
    EXPECT_EQ(Util::compareVersion("1.2", "1.2.0"), -1);
    EXPECT_EQ(Util::compareVersion("2", "10"), -1);
}

TEST(UtilBezier, ControlPointsByQuadrantAndTurn) {
    const Vec3 s{0, 0, 0}, upRight{10, 20, 3}, upLeft{-10, 20, 3};
    auto cw = Util::getAverageBezierPath(s, upRight, true);
    // Slot 0 holds the end point, slots 1 and 2 the two control points. Clockwise to the upper
    // right, the curve leaves along y and arrives along x; the other turn swaps this.
    EXPECT_EQ(cw[0], upRight);
    EXPECT_EQ(cw[1], (Vec3{0, 10, 1}));
    EXPECT_EQ(cw[2], (Vec3{5, 20, 1}));
    auto ccw = Util::getAverageBezierPath(s, upRight, false);
    EXPECT_EQ(ccw[1], (Vec3{5, 0, 1}));
    EXPECT_EQ(ccw[2], (Vec3{10, 10, 1}));
    // To the upper left the clockwise path leaves along x instead. The control points have z 1,
    // whatever the z of the ends.
    auto cwLeft = Util::getAverageBezierPath(s, upLeft, true);
    EXPECT_EQ(cwLeft[1], (Vec3{-5, 0, 1}));
    EXPECT_EQ(cwLeft[2], (Vec3{-10, 10, 1}));
}

TEST(ListExtensionTest, EmptyListsThrowTheirMessages) {
    std::vector<int> list;
    try {
        ListExtension::Dequeue(&list);
        FAIL();
    } catch (const InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "The Queue is empty.");
    }
    try {
        // A null list is reported like an empty one. The type is spelled out because nullptr gives
        // nothing to deduce it from.
        ListExtension::Pop<int>(nullptr);
        FAIL();
    } catch (const InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "The Stack is empty.");
    }
    // Both calls append to the same vector, giving {1, 2}. The queue reads and removes at the
    // front, the stack at the back.
    ListExtension::Enqueue(&list, 1);
    ListExtension::Push(&list, 2);
    EXPECT_EQ(ListExtension::QueuePeek(&list), 1);
    EXPECT_EQ(ListExtension::StackPeek(&list), 2);
    EXPECT_EQ(ListExtension::Pop(&list), 2);
    EXPECT_EQ(ListExtension::Dequeue(&list), 1);
}

TEST(CoreExtensions, NullOrEmptyJsonAndSameMonth) {
    EXPECT_TRUE(CoreExtensionMethods::isNullOrEmpty(Json()));
    EXPECT_TRUE(CoreExtensionMethods::isNullOrEmpty(Json::object()));
    EXPECT_FALSE(CoreExtensionMethods::isNullOrEmpty(Json::array({1})));
    CivilTime a{2026, 12, 1}, b{2026, 12, 31}, c{2025, 12, 1};
    EXPECT_TRUE(CoreExtensionMethods::isSameMonth(a, b));
    // The same month number in another year is not the same month.
    EXPECT_FALSE(CoreExtensionMethods::isSameMonth(a, c));
}
