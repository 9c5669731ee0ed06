#pragma once
// Weighted choice and shuffles over the one random source, for the generator and the game
// alike (Util forwards its names here). Exactly one draw per weighted choice and per shuffle
// step, top down, so seeded runs are the same everywhere.
#include <span>
#include <utility>

#include "platform/core/Random.h"

namespace sl {

class RandomChoice {
public:
    // r uniform in [0, sum); the first index at which r, less the weights so far, falls below 0.
    // The last index when every weight is 0; -1 for no weights.
    static int index(std::span<const int> weights);

    // For i from the last index down to 1: swap with a uniform index in [0, i].
    template <class T> static void shuffle(std::span<T> list) {
        for (int i = static_cast<int>(list.size()) - 1; i >= 1; --i) {
            const int j = Random::range(0, i + 1);
            std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
        }
    }
};

} // namespace sl
