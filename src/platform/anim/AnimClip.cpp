/*
 * Turns track kinds into names and value widths, samples a track at a given time and finds clips
 * by name. Sampling holds the end values and eases between the two keys around the time.
 */
#include "platform/anim/AnimClip.h"

#include <algorithm>

namespace sl {

namespace {
// Must follow the order of TrackKind, because both conversions cast between index and enum value.
constexpr std::array<const char*, 6> kKindNames = {"position", "scale", "rotation", "alpha", "color", "active"};
}

const char* trackKindName(TrackKind kind) { return kKindNames[static_cast<size_t>(kind)]; }

std::optional<TrackKind> trackKindFromName(const std::string& name) {
    for (size_t i = 0; i < kKindNames.size(); ++i)
        if (name == kKindNames[i]) return static_cast<TrackKind>(i);
    return std::nullopt;
}

int trackKindWidth(TrackKind kind) {
    switch (kind) {
    case TrackKind::Position: return 2;
    case TrackKind::Scale: return 3;
    case TrackKind::Color: return 4;
    default: return 1;
    }
}

std::array<float, 4> AnimTrack::sample(float t) const {
    if (keys.empty()) return {};
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Finds the first key later than t; the two range checks above ensure that it exists and has a
    // key before it. With keys at 1 and 3, t = 1.5 gives a fraction of 0.25 before easing.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    if (kind == TrackKind::Active || b.time <= a.time) return a.value;
    const float e = evaluateEase(a.ease, (t - a.time) / (b.time - a.time));
    std::array<float, 4> out{};
    for (size_t i = 0; i < 4; ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * e;
    return out;
}

const AnimationClip* AnimatorController::clip(const std::string& name) const {
    auto it = clips.find(name);
    return it == clips.end() ? nullptr : it->second.get();
}

} // namespace sl
