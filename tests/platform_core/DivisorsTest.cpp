/*
 * Checks the divisor list against fixed examples, then uses that list as the reference for the
 * count and rank functions.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Divisors.h"

namespace sl {
namespace {

TEST(Divisors, AscendingWithASquaresRootTwice) {
    struct Case {
        int n;
        std::vector<int> want;
    };
    // Divisors come in pairs, so a square's root appears twice: 6 times 6 for 36, and 1 times 1
    // for 1.
    const Case cases[] = {
        {36, {1, 2, 3, 4, 6, 6, 9, 12, 18, 36}},
        {16, {1, 2, 4, 4, 8, 16}},
        {12, {1, 2, 3, 4, 6, 12}},
        {1, {1, 1}},
        {13, {1, 13}},
        {0, {}},
        {-4, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(divisorsOf(c.n), c.want) << c.n;
}

// The generator picks by rank without building the list; every rank must name the list's entry.
TEST(Divisors, CountAndRankReadTheList) {
    std::vector<int> numbers;
    for (int n = 1; n <= 3000; ++n) numbers.push_back(n);
    // 2147395600 is 46340 squared, the largest square an int can hold, and 2147483647 is a prime.
    // For both, squaring the next trial divisor, 46341, would overflow an int.
    for (int n : {65536, 720720, 1000000, 2147483647, 2147395600}) numbers.push_back(n);
    for (int n : numbers) {
        const auto list = divisorsOf(n);
        ASSERT_EQ(divisorCount(n), static_cast<int>(list.size())) << n;
        for (int i = 0; i < static_cast<int>(list.size()); ++i) ASSERT_EQ(divisorAt(n, i), list[i]) << n << " rank " << i;
    }
    EXPECT_EQ(divisorCount(0), 0);
}

} // namespace
} // namespace sl
