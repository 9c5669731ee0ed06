#pragma once
// Animator data: clips of keyframed tracks on child paths, clip events, and the controller
// that names clips, triggers and the default clip. Immutable once loaded, so one controller
// is shared by every animator that plays it.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/anim/Ease.h"

namespace sl {

// position: anchored position (x, y); scale: local scale (x, y, z); rotation: local z degrees;
// alpha: IAlphaTarget; color: IColorTarget (r, g, b, a); active: the node's active flag.
enum class TrackKind { Position, Scale, Rotation, Alpha, Color, Active };

const char* trackKindName(TrackKind kind);
std::optional<TrackKind> trackKindFromName(const std::string& name);
// How many numbers a value of this kind holds.
int trackKindWidth(TrackKind kind);

struct Keyframe {
    float time = 0;
    std::array<float, 4> value{};
    Ease ease = Ease::Linear; // from this key to the next
};

struct AnimTrack {
    std::string path; // below the animator's node; empty: the node itself
    TrackKind kind = TrackKind::Scale;
    std::vector<Keyframe> keys; // by time, at least one

    // The value at time t: eased between neighbouring keys, held before the first and after
    // the last; an active track steps (no blending).
    std::array<float, 4> sample(float t) const;
};

struct ClipEvent {
    float time = 0;
    std::string name; // a method of a component on the animator's node
};

struct AnimationClip {
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<AnimTrack> tracks;
    std::vector<ClipEvent> events; // by time
};

struct AnimatorController {
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips;
    std::map<std::string, std::string, std::less<>> triggers; // trigger -> clip
    std::string defaultClip; // played when the animator is enabled; empty: none

    const AnimationClip* clip(const std::string& name) const;
};

} // namespace sl
