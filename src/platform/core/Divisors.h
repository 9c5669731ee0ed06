#pragma once
// The divisors of n in ascending order, a perfect square's root listed twice (16 gives
// 1 2 4 4 8 16), as the generator picks from them; none for n <= 0. divisorCount and divisorAt
// read the same list without building it.
#include <vector>

namespace sl {

std::vector<int> divisorsOf(int n);
int divisorCount(int n);
// Entry `index` (0-based, below divisorCount(n)) of divisorsOf(n).
int divisorAt(int n, int index);

} // namespace sl
