#pragma once
// The one random source of the game. Every draw goes through Random::range / Random::value so
// that tests can seed it or script its draws. Ranges are mapped here, not through the standard
// distributions, so a seed gives the same draws with every compiler and standard library.
#include <cstdint>
#include <deque>
#include <memory>
#include <stdexcept>

namespace sl {

class IRandomSource {
public:
    virtual ~IRandomSource() = default;
    // A uniform integer in [min, max); min when max <= min.
    virtual int range(int min, int max) = 0;
    // A uniform float in [0, 1], both ends possible.
    virtual float value() = 0;
};

// xoshiro256** seeded through splitmix64; ranges by rejection, so there is no modulo bias.
class SeededRandom : public IRandomSource {
public:
    explicit SeededRandom(uint64_t seed);
    int range(int min, int max) override;
    float value() override;
    uint64_t next64();

private:
    uint64_t _s[4];
};

// Answers with the draws a test queued, in order. Running out is a test bug and throws.
class ScriptedRandom : public IRandomSource {
public:
    ScriptedRandom& ints(std::initializer_list<int> values);
    ScriptedRandom& floats(std::initializer_list<float> values);
    int range(int min, int max) override;
    float value() override;

    int intsDrawn() const { return _intsDrawn; }
    int floatsDrawn() const { return _floatsDrawn; }
    size_t intsLeft() const { return _ints.size(); }

    // When set, a queued integer outside [min, max) is an error rather than passed through.
    bool strict = true;

private:
    std::deque<int> _ints;
    std::deque<float> _floats;
    int _intsDrawn = 0;
    int _floatsDrawn = 0;
};

class Random {
public:
    static int range(int min, int max) { return source().range(min, max); }
    static float value() { return source().value(); }

    static IRandomSource& source();
    // Installs a source (tests, seeded tools); nullptr restores a source seeded from the clock.
    static void setSource(std::shared_ptr<IRandomSource> src);
};

// Puts a source in place for a scope and restores the previous one after.
class ScopedRandom {
public:
    explicit ScopedRandom(std::shared_ptr<IRandomSource> src);
    ~ScopedRandom();
    ScopedRandom(const ScopedRandom&) = delete;
    ScopedRandom& operator=(const ScopedRandom&) = delete;

private:
    std::shared_ptr<IRandomSource> _previous;
};

} // namespace sl
