#include "platform/core/Divisors.h"

#include <cassert>
#include <cmath>

namespace sl {
namespace {

// The list is the divisors i up to the square root, ascending, then their partners n / i,
// descending in i: every i there is at most every n / i.
template <class Visit> void smallDivisors(int n, Visit&& visit) {
    for (int i = 1; i <= std::sqrt(static_cast<double>(n)); ++i)
        if (n % i == 0 && !visit(i)) return;
}

} // namespace

std::vector<int> divisorsOf(int n) {
    std::vector<int> out;
    if (n <= 0) return out;
    smallDivisors(n, [&](int i) {
        out.push_back(i);
        return true;
    });
    const size_t small = out.size();
    for (size_t k = small; k-- > 0;) out.push_back(n / out[k]);
    return out;
}

int divisorCount(int n) {
    if (n <= 0) return 0;
    int small = 0;
    smallDivisors(n, [&](int) {
        ++small;
        return true;
    });
    return 2 * small;
}

int divisorAt(int n, int index) {
    const int count = divisorCount(n);
    assert(index >= 0 && index < count);
    const int small = count / 2;
    // Entry `index` is the small divisor of that rank, or the partner of the small divisor
    // counted from the top.
    const int rank = index < small ? index : count - 1 - index;
    int seen = 0, found = 1;
    smallDivisors(n, [&](int i) {
        if (seen++ < rank) return true;
        found = i;
        return false;
    });
    return index < small ? found : n / found;
}

} // namespace sl
