/*
 * Produces the game's random draws from a replaceable source kept in one shared holder. The source
 * is either a seeded generator, whose 64-bit outputs are reduced to ints and floats by rejection,
 * or a queue of scripted answers. Random::source creates a clock-seeded generator on the first
 * draw if the holder is empty, and ScopedRandom swaps the holder's content for a scope, so scopes
 * must end in reverse order.
 */
#include "platform/core/Random.h"

#include <chrono>
#include <string>

namespace sl {
namespace {

uint64_t splitmix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

std::shared_ptr<IRandomSource>& holder() {
    static std::shared_ptr<IRandomSource> src;
    return src;
}

} // namespace

SeededRandom::SeededRandom(uint64_t seed) {
    // Each call advances seed, so the four words come from different inputs. The mixing is
    // one-to-one, so they differ and cannot all be zero, a state the generator could never leave.
    for (auto& s : _s) s = splitmix64(seed);
}

uint64_t SeededRandom::next64() {
    // The result and t must be taken from _s[1] before the steps below overwrite it; reordering
    // any of them changes the sequence for every seed.
    const uint64_t result = rotl(_s[1] * 5, 7) * 9;
    const uint64_t t = _s[1] << 17;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = rotl(_s[3], 45);
    return result;
}

int SeededRandom::range(int min, int max) {
    // No output is consumed here, so an empty range leaves the later draws of a seed unchanged.
    if (max <= min) return min;
    // Widening before subtracting avoids int overflow: INT_MIN to INT_MAX gives a span of
    // 4294967295.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Rejection sampling over the largest multiple of span. That multiple lies above
    // UINT64_MAX - span, so a draw at or below it is kept without working the multiple out.
    uint64_t r;
    for (;;) {
        r = next64();
        if (r <= UINT64_MAX - span || r < UINT64_MAX - (UINT64_MAX % span)) break;
    }
    // For range(3, 10) the span is 7, so r = 20 leaves 6 and returns 9.
    return static_cast<int>(min + static_cast<int64_t>(r % span));
}

float SeededRandom::value() {
    // 24 bits over [0, 2^24] inclusive, so both 0 and 1 can come out.
    const uint64_t steps = (1ull << 24) + 1;
    const uint64_t limit = UINT64_MAX - (UINT64_MAX % steps);
    uint64_t r;
    do {
        r = next64();
    } while (r >= limit);
    // Floats hold every integer up to 2^24 exactly, so the division adds no rounding: a remainder
    // of 8388608 gives 0.5.
    return static_cast<float>(r % steps) / static_cast<float>(1u << 24);
}

ScriptedRandom& ScriptedRandom::ints(std::initializer_list<int> values) {
    _ints.insert(_ints.end(), values);
    return *this;
}

ScriptedRandom& ScriptedRandom::floats(std::initializer_list<float> values) {
    _floats.insert(_floats.end(), values);
    return *this;
}

int ScriptedRandom::range(int min, int max) {
    if (_ints.empty()) throw std::logic_error("ScriptedRandom: no integer draw queued");
    int v = _ints.front();
    _ints.pop_front();
    ++_intsDrawn;
    // The value has already been removed and counted, so a draw that fails this check is not
    // offered again.
    if (strict && max > min && (v < min || v >= max))
        throw std::logic_error("ScriptedRandom: queued " + std::to_string(v) + " outside [" + std::to_string(min) +
                               ", " + std::to_string(max) + ")");
    return v;
}

float ScriptedRandom::value() {
    if (_floats.empty()) throw std::logic_error("ScriptedRandom: no float draw queued");
    float v = _floats.front();
    _floats.pop_front();
    ++_floatsDrawn;
    return v;
}

IRandomSource& Random::source() {
    auto& src = holder();
    if (!src) {
        auto seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        src = std::make_shared<SeededRandom>(seed);
    }
    return *src;
}

void Random::setSource(std::shared_ptr<IRandomSource> src) { holder() = std::move(src); }

// The saved pointer may be null when nothing has been drawn yet; putting it back makes the next
// draw seed a new source.
ScopedRandom::ScopedRandom(std::shared_ptr<IRandomSource> src) : _previous(holder()) {
    Random::setSource(std::move(src));
}

ScopedRandom::~ScopedRandom() { holder() = std::move(_previous); }

} // namespace sl
