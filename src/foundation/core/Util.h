#pragma once
// General helpers. Every random draw comes from the platform's one random source.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Divisors.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/RandomChoice.h"

namespace sl {

class Node;
class Sequence; // platform/anim/Sequence.h, for the callers of popupAnim and closeAnim

class Util {
public:
    static int getRandomNum(int minInclusive, int maxExclusive) { return Random::range(minInclusive, maxExclusive); }
    // Weighted index: one integer draw in [0, sum); -1 for an empty list; the last index when all are 0.
    static int RandomIndex(const std::vector<int>& weights) { return RandomChoice::index(weights); }
    static int getRandomValueWithWeight(const std::vector<int>& numbers, const std::vector<int>& weights);
    static std::vector<float> CalculateCumulativeProbabilities(const std::vector<int>& weights);
    static int GetRandomIndex(const std::vector<float>& cumulativeProbabilities);
    // Draws in [min, max) until a value outside repeatingList comes up.
    static int getRandomNumNoRepeating(int min, int max, const std::vector<int>& repeatingList);

    // From the last index down to 1: swap with a uniform index in [0, i].
    template <class T> static void ShuffleList(std::vector<T>& list) { RandomChoice::shuffle(std::span<T>(list)); }
    // Single-cycle shuffle (swap with [0, i)): no element stays in place. No caller.
    static void shuffle(std::vector<int>& list);
    static bool randomBoolean() { return Random::value() < 0.5f; }

    template <class T, class Pred> static int ArrayFindIndex(const std::vector<T>* array, Pred condition) {
        if (!array) return -1;
        for (size_t i = 0; i < array->size(); ++i)
            if (condition((*array)[i])) return static_cast<int>(i);
        return -1;
    }
    template <class T, class Pred> static int ArrayFindIndex(const std::vector<T>& array, Pred condition) {
        return ArrayFindIndex(&array, condition);
    }

    // Ascending; a perfect square's root stands twice (16 -> 1 2 4 4 8 16); empty for n <= 0.
    static std::vector<int> GetDivisors(int n) { return divisorsOf(n); }
    // Exact equality in effect (difference below the smallest positive float).
    static bool isFloatEqual(float a, float b);
    // "1,234,567"
    static std::string toThreeParts(int64_t num);
    static std::string formatNumber(int64_t num);
    static int compareVersion(const std::string& version1, const std::string& version2);

    // Scale (0.01, 0.01, 1), then uniformly to 1.1 in 0.35 s, 0.95 in 0.1 s and 1 in 0.1 s.
    // Owned by the target; nothing for a null target.
    static Sequence popupAnim(Node* target);
    // Scale to 1.05 in 0.03 s, then to 0 in 0.22 s, then the callback (not if the target dies).
    static Sequence closeAnim(Node* target, std::function<void()> callback);

    // The end point, then the two control points of one cubic Bezier segment.
    static std::array<Vec3, 3> getAverageBezierPath(Vec3 startPos, Vec3 endPos, bool clockwise);
};

} // namespace sl
