/*
 * Checks a seeded generator for repeatable draws within bounds, and a scripted one that hands out
 * prepared answers. The static Random calls reach the scripted generator through a scope that
 * installs it, which is how a test can dictate the draws of code using those calls.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/core/Random.h"

using namespace sl;

TEST(SeededRandom, SameSeedSameDraws) {
    SeededRandom a(123), b(123), c(124);
    std::vector<int> da, db, dc;
    for (int i = 0; i < 50; ++i) {
        da.push_back(a.range(0, 1000));
        db.push_back(b.range(0, 1000));
        dc.push_back(c.range(0, 1000));
    }
    EXPECT_EQ(da, db);
    EXPECT_NE(da, dc);
}

// Pinned values: a change here means saved seeds (level tables, tool output) no longer reproduce.
TEST(SeededRandom, DrawsArePinnedAcrossPlatforms) {
    SeededRandom r(42);
    std::vector<int> got;
    for (int i = 0; i < 8; ++i) got.push_back(r.range(0, 100));
    EXPECT_EQ(got, (std::vector<int>{42, 2, 9, 93, 76, 84, 54, 7}));
}

TEST(SeededRandom, RangeStaysInBoundsAndCoversIt) {
    SeededRandom r(7);
    std::map<int, int> seen;
    for (int i = 0; i < 5000; ++i) {
        int v = r.range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen[v]++;
    }
    // The upper bound is excluded, so -3 to 4 gives the seven values from -3 to 3.
    EXPECT_EQ(seen.size(), 7u);
    // An empty or reversed range gives the lower bound instead of failing.
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(5, 2), 5);
}

TEST(SeededRandom, ValueIsWithinUnitInterval) {
    SeededRandom r(9);
    for (int i = 0; i < 5000; ++i) {
        float v = r.value();
        ASSERT_GE(v, 0.f);
        // Exactly 1 is allowed, so a caller scaling this to an index has to handle the top end.
        ASSERT_LE(v, 1.f);
    }
}

TEST(ScriptedRandom, AnswersInOrderAndRefusesWhenEmpty) {
    auto s = std::make_shared<ScriptedRandom>();
    s->ints({2, 0}).floats({0.25f});
    ScopedRandom scope(s);
    EXPECT_EQ(Random::range(0, 5), 2);
    EXPECT_EQ(Random::range(0, 5), 0);
    EXPECT_FLOAT_EQ(Random::value(), 0.25f);
    // Integers and floats run out separately, and a script that has run out throws instead of
    // inventing a value.
    EXPECT_THROW(Random::range(0, 5), std::logic_error);
    EXPECT_THROW(Random::value(), std::logic_error);
    // The draw that threw is not counted.
    EXPECT_EQ(s->intsDrawn(), 2);
}

TEST(ScriptedRandom, StrictModeCatchesOutOfRangeScript) {
    ScriptedRandom s;
    s.ints({7});
    // With bounds 0 and 5 the scripted 7 is an error; it is not clamped to 4.
    EXPECT_THROW(s.range(0, 5), std::logic_error);
}
