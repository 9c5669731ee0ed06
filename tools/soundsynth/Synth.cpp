/*
 * Turns a parsed recipe into one mono buffer. Each layer is read and checked first, and its
 * repeats are unrolled into plain layers, so the renderer knows nothing of them. The layers are
 * then added into a shared mix, which is filtered, centred, scaled, limited and faded in that
 * order. Filters, phases and random generators are local to a call, so nothing carries over from
 * one render to the next. A recipe that is refused returns with the error set and no samples.
 */
#include "Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace sl::synth {
namespace {

using nlohmann::json;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// In seconds, about 63945 samples. The error text in render() repeats the number, so change both
// together.
constexpr float kMaxLength = 1.45f;

// A missing key and a value that is not a number both give def.
double num(const json& j, const char* key, double def) {
    auto it = j.find(key);
    return (it != j.end() && it->is_number()) ? it->get<double>() : def;
}

// Small deterministic generator so a recipe renders the same everywhere.
struct Rng {
    uint64_t s;
    // The + 1 gives seed 0 the state 1. From state 0 the shifts below would produce nothing but
    // zeros.
    explicit Rng(uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ULL + 1) {}
    double next() { // [0, 1)
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        // Keeps the top 53 bits and divides by 2^53, which a double holds exactly, so the result
        // stays below 1.
        return static_cast<double>(s >> 11) / 9007199254740992.0;
    }
};

// One sample of a band-limited wave at phase (turns) for a fundamental f.
double wave(const std::string& kind, double phase, double f) {
    const double x = kTwoPi * phase;
    if (kind == "sine") return std::sin(x);
    // Harmonics stop 500 Hz short of half the sample rate, since higher ones would alias. At 1000
    // Hz that allows 21; at 440 Hz the limit of 40 applies instead of 48. The fundamental is
    // always kept.
    const int maxK = std::max(1, std::min(40, static_cast<int>((kSampleRate / 2.0 - 500) / std::max(f, 1.0))));
    double s = 0;
    if (kind == "triangle") {
        // Odd harmonics with alternating signs, falling with the square of k. The 8/pi^2 below
        // scales the full series to a peak of 1, as 4/pi and 2/pi do for the square and the saw.
        for (int k = 1, sign = 1; k <= maxK; k += 2, sign = -sign) s += sign * std::sin(k * x) / (k * k);
        return s * 8.0 / (std::numbers::pi * std::numbers::pi);
    }
    if (kind == "square") {
        for (int k = 1; k <= maxK; k += 2) s += std::sin(k * x) / k;
        return s * 4.0 / std::numbers::pi;
    }
    // saw
    for (int k = 1; k <= maxK; ++k) s += std::sin(k * x) / k;
    return s * 2.0 / std::numbers::pi;
}

// Low-pass filter: each step moves y towards the input by the fraction a. A cutoff of 1000 Hz
// gives a of about 0.13; a cutoff of 0 gives a = 1, which passes the input unchanged.
struct OnePole {
    double a = 1, y = 0;
    void setCutoff(double hz) { a = hz > 0 ? 1.0 - std::exp(-kTwoPi * hz / kSampleRate) : 1.0; }
    double step(double x) { return y += a * (x - y); }
};

// Times are in seconds, frequencies in Hz and vibDepth in semitones. Zero turns off freqEnd,
// decay, vibRate, lowpass and highpass. A partial holds its frequency ratio, amplitude and decay
// scale.
struct LayerRecipe {
    std::string wave = "sine";
    double freq = 440, freqEnd = 0, glide = 0;
    double start = 0, length = 0.1, gain = 1;
    double attack = 0.002, decay = 0, release = -1;
    double vibRate = 0, vibDepth = 0;
    double lowpass = 0, highpass = 0;
    std::vector<std::array<double, 3>> partials{{1, 1, 1}};
    uint64_t noiseSeed = 1;
};

// On failure l is left half filled and must not be used.
bool parseLayer(const json& j, LayerRecipe& l, std::string& error) {
    if (!j.is_object()) {
        error = "a layer is not an object";
        return false;
    }
    if (auto w = j.find("wave"); w != j.end() && w->is_string()) l.wave = w->get<std::string>();
    if (l.wave != "sine" && l.wave != "triangle" && l.wave != "square" && l.wave != "saw" && l.wave != "noise") {
        error = "unknown wave " + l.wave;
        return false;
    }
    l.freq = num(j, "freq", l.freq);
    l.freqEnd = num(j, "freqEnd", 0);
    l.start = num(j, "start", 0);
    l.length = num(j, "length", l.length);
    // Must follow the reading of length, its default: a glide without a time of its own lasts the
    // whole layer. The release default depends on length too.
    l.glide = num(j, "glide", l.length);
    l.gain = num(j, "gain", 1);
    l.attack = num(j, "attack", l.attack);
    l.decay = num(j, "decay", 0);
    l.release = num(j, "release", std::min(0.01, l.length / 4));
    l.lowpass = num(j, "lowpass", 0);
    l.highpass = num(j, "highpass", 0);
    l.noiseSeed = static_cast<uint64_t>(num(j, "seed", 1));
    if (auto v = j.find("vibrato"); v != j.end() && v->is_array() && v->size() == 2) {
        l.vibRate = (*v)[0].get<double>();
        l.vibDepth = (*v)[1].get<double>();
    }
    if (auto p = j.find("partials"); p != j.end() && p->is_array()) {
        l.partials.clear();
        for (const auto& e : *p) {
            if (!e.is_array() || e.size() < 2) {
                error = "a partial is [ratio, amplitude, decay scale]";
                return false;
            }
            l.partials.push_back({e[0].get<double>(), e[1].get<double>(), e.size() > 2 ? e[2].get<double>() : 1.0});
        }
    }
    // renderLayer() divides by freq in a glide and casts start to an unsigned index, so neither a
    // zero freq nor a negative start may pass.
    if (l.freq <= 0 || l.length <= 0 || l.start < 0 || l.attack < 0 || l.partials.empty()) {
        error = "a layer needs a positive freq and length";
        return false;
    }
    return true;
}

// Multiplies a smooth attack, an exponential decay and a half-cosine release. Outside the layer's
// length it is 0.
double envelope(const LayerRecipe& l, double t, double decayScale) {
    if (t < 0 || t >= l.length) return 0;
    double e = 1;
    if (l.attack > 0 && t < l.attack) {
        const double u = t / l.attack;
        e = u * u * (3 - 2 * u);
    }
    const double d = l.decay * decayScale;
    // d is a time constant: d seconds after the attack the level is down to about 37%. A decay of
    // 0 holds the level.
    if (d > 0 && t > l.attack) e *= std::exp(-(t - l.attack) / d);
    // Even a release of 0 gets 1.5 ms, so the layer doesn't end in a click. The factor runs from 1
    // through 0.5 halfway to 0 at the end.
    const double r = std::max(l.release, 0.0015);
    if (t > l.length - r) e *= 0.5 - 0.5 * std::cos(std::numbers::pi * (l.length - t) / r);
    return e;
}

// Adds to what out already holds and drops samples past its end, so a recipe length shorter than
// its layers cuts them off.
void renderLayer(const LayerRecipe& l, std::vector<float>& out) {
    const size_t first = static_cast<size_t>(l.start * kSampleRate);
    const size_t count = static_cast<size_t>(l.length * kSampleRate);
    // Two poles in series make each filter steeper. The high-pass is the signal minus its
    // low-passed part.
    OnePole lp1, lp2, hp1, hp2;
    lp1.setCutoff(l.lowpass);
    lp2.setCutoff(l.lowpass);
    hp1.setCutoff(l.highpass);
    hp2.setCutoff(l.highpass);
    // In turns, one for each partial. Adding up small steps keeps the wave continuous while glide
    // and vibrato change the frequency; computing it from t would make it jump.
    std::vector<double> phase(l.partials.size(), 0.0);
    Rng noise(l.noiseSeed);
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double f = l.freq;
        if (l.freqEnd > 0) {
            const double u = l.glide > 0 ? std::min(t / l.glide, 1.0) : 1.0;
            // Glides by equal ratios, as pitch is heard: from 400 to 100 Hz the halfway point is
            // 200, not 250.
            f = l.freq * std::pow(l.freqEnd / l.freq, u);
        }
        if (l.vibRate > 0) f *= std::pow(2.0, l.vibDepth / 12.0 * std::sin(kTwoPi * l.vibRate * t));
        double s = 0;
        if (l.wave == "noise") {
            s = (noise.next() * 2 - 1) * envelope(l, t, 1);
        } else {
            for (size_t p = 0; p < l.partials.size(); ++p) {
                const auto& [ratio, amp, dscale] = l.partials[p];
                const double pf = f * ratio;
                if (pf >= kSampleRate / 2.0) continue;
                s += amp * wave(l.wave, phase[p], pf) * envelope(l, t, dscale);
                phase[p] += pf / kSampleRate;
                phase[p] -= std::floor(phase[p]);
            }
        }
        if (l.lowpass > 0) s = lp2.step(lp1.step(s));
        if (l.highpass > 0) {
            const double low = hp2.step(hp1.step(s));
            s -= low;
        }
        out[first + i] += static_cast<float>(s * l.gain);
    }
}

} // namespace

RenderResult render(const json& recipe) {
    RenderResult r;
    if (!recipe.is_object() || !recipe.contains("layers") || !recipe["layers"].is_array()) {
        r.error = "a recipe is an object with a \"layers\" array";
        return r;
    }
    std::vector<LayerRecipe> layers;
    for (const auto& j : recipe["layers"]) {
        LayerRecipe l;
        if (!parseLayer(j, l, r.error)) return r;
        const auto rep = j.find("repeat");
        if (rep == j.end() || !rep->is_object()) {
            layers.push_back(l);
            continue;
        }
        // Scattered copies: crackles and sparkles.
        const int n = static_cast<int>(num(*rep, "count", 1));
        const double spread = num(*rep, "spread", 0), gainJitter = num(*rep, "gainJitter", 0);
        const double pitchJitter = num(*rep, "pitchJitter", 0), lengthJitter = num(*rep, "lengthJitter", 0);
        Rng rng(static_cast<uint64_t>(num(*rep, "seed", 7)));
        // Each copy draws four numbers in a fixed order, even where a jitter is 0, so changing one
        // jitter leaves the other draws as they were.
        for (int k = 0; k < n; ++k) {
            LayerRecipe c = l;
            c.start = l.start + rng.next() * spread;
            // Gain is only lowered: a jitter of 0.3 gives 0.7 to 1 times the gain. Pitch and
            // length vary both ways.
            c.gain = l.gain * (1 - gainJitter * rng.next());
            c.freq = l.freq * (1 + pitchJitter * (rng.next() * 2 - 1));
            // Keeps the interval of the glide: 1000 to 500 Hz, shifted to start at 1100, ends at
            // 550.
            if (c.freqEnd > 0) c.freqEnd = l.freqEnd * c.freq / l.freq;
            c.length = l.length * (1 + lengthJitter * (rng.next() * 2 - 1));
            c.release = std::min(l.release, c.length / 2);
            // Gives each copy its own noise; with a shared seed they would all repeat the same
            // samples.
            c.noiseSeed = l.noiseSeed + static_cast<uint64_t>(k) * 7919;
            layers.push_back(c);
        }
    }
    double end = 0;
    for (const auto& l : layers) end = std::max(end, l.start + l.length);
    const double length = num(recipe, "length", end);
    if (length <= 0 || length > kMaxLength) {
        r.error = "a sound lasts more than 0 and at most 1.45 seconds";
        return r;
    }
    std::vector<float> mix(static_cast<size_t>(length * kSampleRate), 0.f);
    for (const auto& l : layers) renderLayer(l, mix);

    if (const double lp = num(recipe, "lowpass", 0); lp > 0) {
        OnePole a, b;
        a.setCutoff(lp);
        b.setCutoff(lp);
        for (auto& s : mix) s = static_cast<float>(b.step(a.step(s)));
    }
    // A DC offset wastes headroom and thumps at the start: remove it.
    double mean = 0;
    for (float s : mix) mean += s;
    // A length shorter than one sample gives an empty mix, and the max avoids a division by zero.
    mean /= std::max<size_t>(mix.size(), 1);
    const float gain = static_cast<float>(num(recipe, "gain", 0.7));
    float peak = 0;
    for (auto& s : mix) {
        s = static_cast<float>((s - mean) * gain);
        peak = std::max(peak, std::fabs(s));
    }
    // Only turns down: a peak of 1.7 halves every sample, while a quiet mix stays quiet.
    if (peak > kPeakLimit)
        for (auto& s : mix) s *= kPeakLimit / peak;

    // The default fades take 88 and 529 samples. They come after the limiter and bring the first
    // and last sample to 0. A fade of 0 skips its loop, so it never divides by zero.
    const size_t fadeIn = static_cast<size_t>(num(recipe, "fadeIn", 0.002) * kSampleRate);
    const size_t fadeOut = static_cast<size_t>(num(recipe, "fadeOut", 0.012) * kSampleRate);
    for (size_t i = 0; i < fadeIn && i < mix.size(); ++i) mix[i] *= static_cast<float>(i) / fadeIn;
    for (size_t i = 0; i < fadeOut && i < mix.size(); ++i) mix[mix.size() - 1 - i] *= static_cast<float>(i) / fadeOut;
    r.samples = std::move(mix);
    return r;
}

} // namespace sl::synth
