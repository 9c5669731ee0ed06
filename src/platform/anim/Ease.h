#pragma once
// Eases: pure maps of [0, 1] onto progress, 0 at 0 and 1 at 1 (back and elastic overshoot in
// between). The standard Penner set, each in, out and in-out.
#include <optional>
#include <string_view>

namespace sl {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;
// Tweens that name no ease use this one.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// t is clamped to [0, 1].
float evaluateEase(Ease ease, float t);

// "OutBack" <-> Ease::OutBack; nullopt for an unknown name.
std::string_view easeName(Ease ease);
std::optional<Ease> easeFromName(std::string_view name);

} // namespace sl
