/*
 * Picks an index by subtracting the weights in turn from one draw, so larger weights cover more of
 * its range.
 */
#include "platform/core/RandomChoice.h"

#include <cstdint>

namespace sl {

int RandomChoice::index(std::span<const int> weights) {
    if (weights.empty()) return -1;
    int64_t sum = 0;
    for (int w : weights) sum += w;
    int r = Random::range(0, static_cast<int>(sum));
    for (size_t i = 0; i < weights.size(); ++i) {
        // With weights {2, 0, 3}, a draw of 2 goes to 0, 0, then -3, giving index 2.
        r -= weights[i];
        if (r < 0) return static_cast<int>(i);
    }
    return static_cast<int>(weights.size()) - 1;
}

} // namespace sl
