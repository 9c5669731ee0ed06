/*
 * Reads a clip file into a checked AnimatorController. The text is parsed as JSON, then the
 * controller, its clips, their tracks and keys are built from the outside in. A helper that meets
 * a wrong value throws Bad with a text saying where, which drops the half-built controller; parse
 * catches it, logs it and returns null. Callers therefore get a complete controller or nothing.
 * The order and length rules checked here are the ones sampling relies on.
 */
#include "platform/anim/AnimClipLoader.h"

#include <cmath>
#include <stdexcept>

#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"

namespace sl {

namespace {

// Bounds on untrusted files.
constexpr size_t kMaxClips = 256, kMaxTracks = 256, kMaxKeys = 4096, kMaxEvents = 256;
// Caps key times, event times and clip lengths alike. The message of the length check in parseClip
// spells the number out, so change both together.
constexpr double kMaxLength = 3600;

// A type of its own, so that parse catches rejected content only and lets other exceptions pass.
struct Bad : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The where text grows on the way down, for example "clip 'open' track 0 key 2 t", so a message
// points at the exact value.
double number(const Json& v, const std::string& where) {
    if (!v.is_number()) throw Bad(where + ": expected a number");
    const double d = v.get<double>();
    if (!std::isfinite(d)) throw Bad(where + ": not a finite number");
    return d;
}

std::string text(const Json& v, const std::string& where) {
    if (!v.is_string()) throw Bad(where + ": expected a text");
    return v.get<std::string>();
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Starts from opaque white, so a colour given without alpha keeps alpha 1.
std::array<float, 4> colorValue(const Json& v, const std::string& where) {
    std::array<float, 4> out{1, 1, 1, 1};
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') throw Bad(where + ": colour must be #RRGGBB or #RRGGBBAA");
        // One pass per pair of digits after the '#': three for 7 characters, four for 9. In
        // "#FF8000" the second pair is 8 * 16 + 0 = 128, stored as 128 / 255, about 0.502.
        for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
            const int hi = hexDigit(s[1 + i * 2]), lo = hexDigit(s[2 + i * 2]);
            if (hi < 0 || lo < 0) throw Bad(where + ": colour must be #RRGGBB or #RRGGBBAA");
            out[i] = static_cast<float>(hi * 16 + lo) / 255.f;
        }
        return out;
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        // Array numbers are stored as given, not divided by 255, so they must use the same 0 to 1
        // scale as the text form.
        for (size_t i = 0; i < v.size(); ++i) out[i] = static_cast<float>(number(v[i], where));
        return out;
    }
    throw Bad(where + ": colour must be a text or 3 or 4 numbers");
}

// Unused places stay 0, so each kind fills as many numbers as trackKindWidth names for it.
std::array<float, 4> keyValue(TrackKind kind, const Json& v, const std::string& where) {
    std::array<float, 4> out{};
    switch (kind) {
    case TrackKind::Rotation:
    case TrackKind::Alpha:
        out[0] = static_cast<float>(number(v, where));
        return out;
    case TrackKind::Active:
        if (!v.is_boolean()) throw Bad(where + ": expected true or false");
        // Stored as 1 or 0 to fit the shared float array; sample steps between these values
        // without blending.
        out[0] = v.get<bool>() ? 1.f : 0.f;
        return out;
    case TrackKind::Color:
        return colorValue(v, where);
    case TrackKind::Position:
        if (!v.is_array() || v.size() != 2) throw Bad(where + ": position must be [x, y]");
        out[0] = static_cast<float>(number(v[0], where));
        out[1] = static_cast<float>(number(v[1], where));
        return out;
    case TrackKind::Scale:
        // A single number scales x and y alike and leaves z at 1: 0.5 becomes (0.5, 0.5, 1).
        if (v.is_number()) {
            out[0] = out[1] = static_cast<float>(number(v, where));
            out[2] = 1;
            return out;
        }
        if (!v.is_array() || v.size() < 2 || v.size() > 3) throw Bad(where + ": scale must be a number, [x, y] or [x, y, z]");
        // Set before the loop, so [x, y] keeps z at 1 while a third number replaces it.
        out[2] = 1;
        for (size_t i = 0; i < v.size(); ++i) out[i] = static_cast<float>(number(v[i], where));
        return out;
    }
    throw Bad(where + ": unknown value");
}

// A missing ease means linear, but an unknown name rejects the file instead of falling back.
Ease easeOf(const Json& key, const std::string& where) {
    if (!key.contains("ease")) return Ease::Linear;
    const std::string name = text(key["ease"], where + " ease");
    auto e = easeFromName(name);
    if (!e) throw Bad(where + ": unknown ease '" + name + "'");
    return *e;
}

AnimTrack parseTrack(const Json& j, const std::string& where) {
    if (!j.is_object()) throw Bad(where + ": expected an object");
    AnimTrack t;
    // Without a path the track acts on the animator's own node.
    if (j.contains("path")) t.path = text(j["path"], where + " path");
    if (t.path.size() > 512) throw Bad(where + ": path too long");
    const std::string kind = text(json::member(j, "kind"), where + " kind");
    auto k = trackKindFromName(kind);
    if (!k) throw Bad(where + ": unknown track kind '" + kind + "'");
    t.kind = *k;
    const Json& keys = json::member(j, "keys");
    if (!keys.is_array() || keys.empty()) throw Bad(where + ": needs a non-empty \"keys\" array");
    if (keys.size() > kMaxKeys) throw Bad(where + ": too many keys");
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::string kw = where + " key " + std::to_string(i);
        const Json& key = keys[i];
        if (!key.is_object()) throw Bad(kw + ": expected an object");
        Keyframe kf;
        const double time = number(json::member(key, "t"), kw + " t");
        if (time < 0 || time > kMaxLength) throw Bad(kw + ": time out of range");
        kf.time = static_cast<float>(time);
        // Later keys must not go back in time, since sample searches them by halving. Equal times
        // are allowed and make a jump: between the ends of the track, the last key at that time
        // wins.
        if (!t.keys.empty() && kf.time < t.keys.back().time) throw Bad(kw + ": keys must be in time order");
        if (!key.contains("v")) throw Bad(kw + ": missing \"v\"");
        kf.value = keyValue(t.kind, key["v"], kw + " v");
        // The ease belongs to the stretch that starts at this key, so on the last key it has no
        // effect.
        kf.ease = easeOf(key, kw);
        t.keys.push_back(kf);
    }
    return t;
}

std::shared_ptr<AnimationClip> parseClip(const Json& j, const std::string& where0) {
    if (!j.is_object()) throw Bad(where0 + ": expected an object");
    auto clip = std::make_shared<AnimationClip>();
    clip->name = text(json::member(j, "name"), where0 + " name");
    if (clip->name.empty()) throw Bad(where0 + ": empty clip name");
    // Once the name is known, messages use it in place of the clip's index.
    const std::string where = "clip '" + clip->name + "'";
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean()) throw Bad(where + " loop: expected true or false");
        clip->loop = j["loop"].get<bool>();
    }
    float last = 0;
    const Json& tracks = json::member(j, "tracks");
    // A clip may do without tracks, for instance to carry events only.
    if (!tracks.is_null()) {
        if (!tracks.is_array()) throw Bad(where + ": \"tracks\" must be an array");
        if (tracks.size() > kMaxTracks) throw Bad(where + ": too many tracks");
        for (size_t i = 0; i < tracks.size(); ++i) {
            clip->tracks.push_back(parseTrack(tracks[i], where + " track " + std::to_string(i)));
            // The keys are in time order and not empty, so the back one is the track's latest.
            last = std::max(last, clip->tracks.back().keys.back().time);
        }
    }
    const Json& events = json::member(j, "events");
    if (!events.is_null()) {
        if (!events.is_array()) throw Bad(where + ": \"events\" must be an array");
        if (events.size() > kMaxEvents) throw Bad(where + ": too many events");
        for (size_t i = 0; i < events.size(); ++i) {
            const std::string ew = where + " event " + std::to_string(i);
            const Json& e = events[i];
            if (!e.is_object()) throw Bad(ew + ": expected an object");
            ClipEvent ev;
            const double time = number(json::member(e, "t"), ew + " t");
            if (time < 0 || time > kMaxLength) throw Bad(ew + ": time out of range");
            ev.time = static_cast<float>(time);
            ev.name = text(json::member(e, "name"), ew + " name");
            if (ev.name.empty()) throw Bad(ew + ": empty name");
            clip->events.push_back(ev);
            last = std::max(last, ev.time);
        }
        // Unlike keys, events may come in any order in the file. The stable sort keeps events with
        // equal times in file order.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    }
    if (j.contains("length")) {
        const double len = number(j["length"], where + " length");
        if (len <= 0 || len > kMaxLength) throw Bad(where + ": length must be above 0 and at most 3600");
        // The length is compared as a float because last is one; in double precision a length
        // equal to the last key, such as 0.3, could seem shorter through rounding.
        if (static_cast<float>(len) < last) throw Bad(where + ": a key or event lies past the clip's length");
        clip->length = static_cast<float>(len);
    } else {
        // Without a stated length the clip ends at its latest key or event: keys up to 0.3 and an
        // event at 0.5 give 0.5.
        clip->length = last;
    }
    // Catches a clip without a stated length whose keys and events all sit at time 0, or which has
    // none.
    if (clip->length <= 0) throw Bad(where + ": the clip has no length");
    return clip;
}

std::shared_ptr<const AnimatorController> parseController(const Json& root) {
    if (!root.is_object()) throw Bad("expected a JSON object");
    auto ctl = std::make_shared<AnimatorController>();
    const Json& clips = json::member(root, "clips");
    if (!clips.is_array() || clips.empty()) throw Bad("needs a non-empty \"clips\" array");
    if (clips.size() > kMaxClips) throw Bad("too many clips");
    // Clips are read before triggers and the default, which are checked against the finished map.
    for (size_t i = 0; i < clips.size(); ++i) {
        auto clip = parseClip(clips[i], "clip " + std::to_string(i));
        // A second clip of the same name would silently replace the first in the map, so it is
        // refused.
        if (ctl->clips.count(clip->name)) throw Bad("clip '" + clip->name + "' is defined twice");
        ctl->clips[clip->name] = clip;
    }
    const Json& triggers = json::member(root, "triggers");
    if (!triggers.is_null()) {
        if (!triggers.is_object()) throw Bad("\"triggers\" must be an object");
        for (auto it = triggers.begin(); it != triggers.end(); ++it) {
            const std::string target = text(it.value(), "trigger '" + it.key() + "'");
            if (!ctl->clips.count(target)) throw Bad("trigger '" + it.key() + "' names no clip '" + target + "'");
            ctl->triggers[it.key()] = target;
        }
    }
    if (root.contains("default")) {
        ctl->defaultClip = text(root["default"], "default");
        // An empty default is accepted and means that no clip plays on enabling.
        if (!ctl->defaultClip.empty() && !ctl->clips.count(ctl->defaultClip))
            throw Bad("default names no clip '" + ctl->defaultClip + "'");
    }
    return ctl;
}

} // namespace

// Failures of JSON syntax and of content both leave out null and meet in one log line. The source
// appears only in the log; *error gets the bare reason, so a caller adds its own context.
std::shared_ptr<const AnimatorController> AnimClipLoader::parse(std::string_view text, std::string_view source,
                                                                std::string* error) {
    std::string why;
    std::shared_ptr<const AnimatorController> out;
    if (auto doc = json::parse(text, json::limits::ClipSet, &why)) {
        try {
            out = parseController(*doc);
        } catch (const Bad& e) {
            why = e.what();
        }
    } else {
        why = "not JSON: " + why;
    }
    if (!out) {
        Log::error("[Animator] bad clip file " + std::string(source) + ": " + why);
        if (error) *error = why;
    }
    return out;
}

std::shared_ptr<const AnimatorController> AnimClipLoader::loadFile(const std::string& path, std::string* error) {
    std::string why;
    // The size limit is applied while reading, before any parsing.
    auto text = files::readText(path, json::limits::ClipSet.maxBytes, &why);
    if (!text) {
        Log::error("[Animator] cannot read clip file " + path + (why.empty() ? "" : ": " + why));
        if (error) *error = why.empty() ? "cannot read the file" : why;
        return nullptr;
    }
    // Logs its own failures, so nothing is logged again here.
    return parse(*text, path, error);
}

} // namespace sl
