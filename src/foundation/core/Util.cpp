/*
 * Collects stateless helpers: weighted and non-repeating random picks, number and version text,
 * popup scaling and curve control points. A weighted pick runs in two steps, first turning weights
 * into running sums and then finding the slot a random value falls in. The animation helpers
 * return their sequence so that the caller can extend it.
 */
#include "foundation/core/Util.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/anim/Tweens.h"
#include "platform/scene/Node.h"

namespace sl {

std::vector<float> Util::CalculateCumulativeProbabilities(const std::vector<int>& weights) {
    int sum = 0;
    for (int w : weights) sum += w;
    std::vector<float> out;
    out.reserve(weights.size());
    float c = 0.f;
    for (int w : weights) {
        // Each entry is the running share of the total: weights 1 and 3 give 0.25 and 1.
        c = c + static_cast<float>(w) / static_cast<float>(sum);
        out.push_back(c);
    }
    return out;
}

int Util::GetRandomIndex(const std::vector<float>& cumulative) {
    const float v = Random::value();
    for (size_t i = 0; i < cumulative.size(); ++i)
        if (v <= cumulative[i]) return static_cast<int>(i);
    // Reached when float rounding leaves the last sum just below the draw, which then counts as
    // the last slot. An empty list gives -1.
    return static_cast<int>(cumulative.size()) - 1;
}

int Util::getRandomValueWithWeight(const std::vector<int>& numbers, const std::vector<int>& weights) {
    if (numbers.size() != weights.size() || numbers.empty()) return -1;
    int idx = GetRandomIndex(CalculateCumulativeProbabilities(weights));
    return numbers[static_cast<size_t>(std::max(idx, 0))];
}

// At least one value in [min, max) must be absent from the list, otherwise the loop never returns.
int Util::getRandomNumNoRepeating(int min, int max, const std::vector<int>& repeating) {
    for (;;) {
        int v = getRandomNum(min, max);
        if (std::find(repeating.begin(), repeating.end(), v) == repeating.end()) return v;
    }
}

void Util::shuffle(std::vector<int>& list) {
    for (int i = static_cast<int>(list.size()) - 1; i >= 1; --i) std::swap(list[i], list[getRandomNum(0, i)]);
}

bool Util::isFloatEqual(float a, float b) {
    return std::fabs(a - b) < std::numeric_limits<float>::denorm_min();
}

std::string Util::toThreeParts(int64_t num) {
    std::string digits = std::to_string(num < 0 ? -num : num);
    std::string out;
    int count = 0;
    // Builds the text backwards from the lowest digit, so commas fall every three digits from the
    // right and the sign is appended last, before the final reversal.
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (count > 0 && count % 3 == 0) out.push_back(',');
        out.push_back(*it);
        ++count;
    }
    if (num < 0) out.push_back('-');
    return std::string(out.rbegin(), out.rend());
}

std::string Util::formatNumber(int64_t num) {
    char buf[32];
    auto oneDecimal = [&](double v, const char* suffix) {
        // "#.#": at most one decimal, none when it is zero
        double r = std::floor(v * 10 + 0.5) / 10;
        if (r == std::floor(r)) std::snprintf(buf, sizeof buf, "%.0f%s", r, suffix);
        else std::snprintf(buf, sizeof buf, "%.1f%s", r, suffix);
        return std::string(buf);
    };
    // Negative numbers also end here and are written out in full with separators. Above this, only
    // the ranges of one to ten million and one to ten billion are rounded to a decimal; the others
    // truncate: 12345 gives 12K, 1250000 gives 1.3M and 15999999 gives 15M.
    if (num < 10000) return toThreeParts(num);
    if (num < 1000000) return toThreeParts(num / 1000) + "K";
    if (num < 10000000) return oneDecimal(num / 1e6, "M");
    if (num < 1000000000) return toThreeParts(num / 1000000) + "M";
    if (num < 10000000000LL) return oneDecimal(num / 1e9, "B");
    return toThreeParts(num / 1000000000) + "B";
}

// Parts compare as numbers, so 1.10 is newer than 1.9. When the shared parts are equal the longer
// version wins, making 1.2.0 newer than 1.2. A part without leading digits counts as 0.
int Util::compareVersion(const std::string& v1, const std::string& v2) {
    auto split = [](const std::string& s) {
        std::vector<long> parts;
        size_t start = 0;
        while (true) {
            size_t dot = s.find('.', start);
            std::string p = s.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
            parts.push_back(std::strtol(p.c_str(), nullptr, 10));
            if (dot == std::string::npos) break;
            start = dot + 1;
        }
        return parts;
    };
    auto a = split(v1), b = split(v2);
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        if (a[i] > b[i]) return 1;
        if (a[i] < b[i]) return -1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() > b.size() ? 1 : -1;
}

Sequence Util::popupAnim(Node* target) {
    if (!target) return {};
    target->setLocalScale({0.01f, 0.01f, 1});
    Sequence seq = Tweens::sequence(Owner(target));
    seq.append(Tweens::scale(target, 1.1f, 0.35f))
        .append(Tweens::scale(target, 0.95f, 0.1f))
        .append(Tweens::scale(target, 1.f, 0.1f));
    return seq;
}

Sequence Util::closeAnim(Node* target, std::function<void()> callback) {
    // A null target yields an empty sequence and the callback is not run.
    if (!target) return {};
    Sequence seq = Tweens::sequence(Owner(target));
    seq.append(Tweens::scale(target, 1.05f, 0.03f)).append(Tweens::scale(target, 0.f, 0.22f));
    if (callback) seq.appendCallback(std::move(callback));
    return seq;
}

std::array<Vec3, 3> Util::getAverageBezierPath(Vec3 s, Vec3 e, bool clockwise) {
    const Vec3 mid((s.x + e.x) / 2, (s.y + e.y) / 2, 0);
    // True when x and y do not move in opposite directions. For (0,0) to (10,20) clockwise it
    // matches, so the vertical-first points (0,10,1) and (5,20,1) are returned after the end
    // point.
    const bool diagonal = (s.x <= e.x && s.y <= e.y) || (s.x >= e.x && s.y >= e.y);
    Vec3 a{s.x, mid.y, 1}, b{mid.x, e.y, 1};  // vertical first
    Vec3 c{mid.x, s.y, 1}, d{e.x, mid.y, 1};  // horizontal first
    if (diagonal == clockwise) return {e, a, b};
    return {e, c, d};
}

} // namespace sl
