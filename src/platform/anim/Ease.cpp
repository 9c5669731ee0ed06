/*
 * Computes each ease but Linear from its out form alone: the in form is that curve turned about
 * its centre, and the in-out form is both at half size. evaluateEase picks the curve and the form
 * by arithmetic on the enum value, so the enum, outs and kNames must keep the same order.
 */
#include "platform/anim/Ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace sl {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;

// Four parabolas that meet at 1, the later ones dipping to 0.75, 0.9375 and 0.984375. At t = 1/d
// the first gives n/(d*d) = 1 and the second 0.25 + 0.75 = 1.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float outElastic(float t) {
    // The formula gives about 1.0005 at t = 1, so both ends are pinned to exact values.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    constexpr float period = 0.3f;
    return std::pow(2.f, -10 * t) * std::sin((t - period / 4) * (2 * kPi) / period) + 1;
}

// The in form mirrors the out form; the in-out form joins the two at one half.
float mirrorIn(float (*out)(float), float t) { return 1 - out(1 - t); }
// For outQuad, t = 0.25 gives (1 - 0.75) / 2 = 0.125 and t = 0.75 gives (1 + 0.75) / 2 = 0.875.
float joinInOut(float (*out)(float), float t) {
    return t < 0.5f ? (1 - out(1 - 2 * t)) / 2 : (1 + out(2 * t - 1)) / 2;
}

float powerOut(float t, int p) { return 1 - std::pow(1 - t, static_cast<float>(p)); }
float outQuad(float t) { return powerOut(t, 2); }
float outCubic(float t) { return powerOut(t, 3); }
float outQuart(float t) { return powerOut(t, 4); }
float outQuint(float t) { return powerOut(t, 5); }
float outSine(float t) { return std::sin(t * kPi / 2); }
// At t = 1 the power still leaves about 0.001, hence the exact 1.
float outExpo(float t) { return t >= 1 ? 1.f : 1 - std::pow(2.f, -10 * t); }
float outCirc(float t) { return std::sqrt(1 - (t - 1) * (t - 1)); }
float outBack(float t) {
    const float u = t - 1;
    return 1 + u * u * ((kBack + 1) * u + kBack);
}

constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InSine", "OutSine", "InOutSine",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
};

} // namespace

float evaluateEase(Ease ease, float t) {
    if (!(t > 0)) return 0; // also NaN
    if (t >= 1) return 1;
    using F = float (*)(float);
    static constexpr std::array<F, 10> outs = {outQuad, outCubic, outQuart, outQuint, outSine,
                                               outExpo, outCirc, outBack, outElastic, outBounce};
    if (ease == Ease::Linear) return t;
    const int i = static_cast<int>(ease) - 1;
    if (i < 0 || i >= 3 * static_cast<int>(outs.size())) return t;
    // OutCubic has enum value 5, so i = 4: 4 / 3 = 1 picks outCubic, and 4 % 3 = 1 picks its out
    // form.
    const F out = outs[static_cast<size_t>(i / 3)];
    switch (i % 3) {
    case 0: return mirrorIn(out, t);
    case 1: return out(t);
    default: return joinInOut(out, t);
    }
}

std::string_view easeName(Ease ease) {
    const int i = static_cast<int>(ease);
    return (i >= 0 && i < kEaseCount) ? kNames[static_cast<size_t>(i)] : std::string_view("Linear");
}

std::optional<Ease> easeFromName(std::string_view name) {
    for (int i = 0; i < kEaseCount; ++i)
        if (kNames[static_cast<size_t>(i)] == name) return static_cast<Ease>(i);
    return std::nullopt;
}

} // namespace sl
