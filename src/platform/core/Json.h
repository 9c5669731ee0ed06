#pragma once
// JSON with the lenient reads the game assumes: a missing member, a null or a value of the
// wrong kind reads as 0, 0.0, false or "" rather than throwing.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace sl {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

namespace json {

// What one kind of file from outside may hold. Nothing the game reads nests anywhere near 64
// deep, and code that walks a tree (copies, dumps, merges) recurses once a level, so the depth
// bound is what keeps that recursion off the end of the stack.
struct Limits {
    const char* kind;  // named in the refusal: "settings file", "saved game", ...
    size_t maxBytes;
    int maxDepth = 64;
};

namespace limits {
inline constexpr size_t KiB = 1024, MiB = 1024 * 1024;
inline constexpr Limits SettingsFile{"settings file", 256 * KiB};
inline constexpr Limits SavedGame{"saved game", 256 * KiB};
inline constexpr Limits StoredValue{"stored value", 1 * MiB};
inline constexpr Limits ConfigTable{"config table", 4 * MiB};
inline constexpr Limits Layout{"layout", 2 * MiB};
inline constexpr Limits ClipSet{"clip set", 1 * MiB};
inline constexpr Limits Atlas{"atlas", 1 * MiB};
inline constexpr Limits Particles{"particle file", 1 * MiB};
inline constexpr Limits PackIndex{"pack index", 1 * MiB};
inline constexpr Limits FontChain{"font chain", 64 * KiB};
inline constexpr Limits RemoteValues{"remote configuration", 2 * MiB};
inline constexpr Limits Notifications{"notification record", 256 * KiB};
inline constexpr Limits Consent{"consent record", 16 * KiB};
// Text the game itself wrote or built in; still bounded in depth.
inline constexpr Limits Any{"JSON text", 64 * MiB};
} // namespace limits

// Parses text within limits; nullopt, with the reason in *error, when it is not JSON or holds
// more than the limits allow. The depth is judged by one pass over the text before any tree is
// built, so a hostile nesting costs neither stack nor memory.
std::optional<Json> parse(std::string_view text, const Limits& limits, std::string* error = nullptr);
std::optional<OrderedJson> parseOrdered(std::string_view text, const Limits& limits, std::string* error = nullptr);
inline std::optional<Json> parse(std::string_view text, std::string* error = nullptr) {
    return parse(text, limits::Any, error);
}
inline std::optional<OrderedJson> parseOrdered(std::string_view text, std::string* error = nullptr) {
    return parseOrdered(text, limits::Any, error);
}
// Reads a regular file within limits: its size is checked before reading and no more than the
// limit is ever read; a data folder's file is read with refuseLinks. Nullopt with the reason in
// *error ("" when there is no such file).
std::optional<Json> readFile(const std::filesystem::path& path, const Limits& limits, std::string* error = nullptr,
                             bool refuseLinks = false);

// Why text exceeds its limits ("over the ... limit", "nests deeper than ..."), or "" when it does not.
std::string exceeds(std::string_view text, const Limits& limits);
// Whether text nests arrays and objects deeper than maxDepth; strings are skipped.
bool nestsDeeper(std::string_view text, int maxDepth);

// A double as an integer of type I, or nullopt when it is not finite or falls outside I.
template <class I> std::optional<I> wholeNumber(double d) {
    if (!std::isfinite(d)) return std::nullopt;
    const double t = std::trunc(d);
    // Both bounds are exact in a double: -2^k and 2^k for the widths used here.
    constexpr double lo = static_cast<double>(std::numeric_limits<I>::min());
    constexpr double hiExclusive = -2.0 * static_cast<double>(std::numeric_limits<I>::min() / 2);
    if (t < lo || t >= hiExclusive) return std::nullopt;
    return static_cast<I>(t);
}

template <class J> const J& member(const J& node, std::string_view key) {
    static const J nullNode;
    if (!node.is_object()) return nullNode;
    auto it = node.find(key);
    return it == node.end() ? nullNode : *it;
}

// Integer reads give the default for a number that does not fit (1e300, NaN, 2^64-1): such a
// value comes only from a damaged or hostile file.
template <class J> int64_t asInt64(const J& v, int64_t def = 0) {
    if (v.is_number_unsigned()) {
        const uint64_t u = v.template get<uint64_t>();
        return u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) ? static_cast<int64_t>(u) : def;
    }
    if (v.is_number_integer()) return v.template get<int64_t>();
    if (v.is_number_float()) return wholeNumber<int64_t>(v.template get<double>()).value_or(def);
    if (v.is_boolean()) return v.template get<bool>() ? 1 : 0;
    if (v.is_string()) {
        try {
            size_t used = 0;
            const auto& s = v.template get_ref<const std::string&>();
            int64_t r = std::stoll(s, &used);
            return used == s.size() ? r : def;
        } catch (...) {
            return def;
        }
    }
    return def;
}
template <class J> int asInt(const J& v, int def = 0) {
    const int64_t i = asInt64(v, def);
    return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max() ? static_cast<int>(i) : def;
}
template <class J> double asDouble(const J& v, double def = 0.0) {
    if (v.is_number()) return v.template get<double>();
    if (v.is_string()) {
        try {
            return std::stod(v.template get_ref<const std::string&>());
        } catch (...) {
            return def;
        }
    }
    return def;
}
template <class J> float asFloat(const J& v, float def = 0.f) { return static_cast<float>(asDouble(v, def)); }
template <class J> bool asBool(const J& v, bool def = false) {
    if (v.is_boolean()) return v.template get<bool>();
    if (v.is_number()) return v.template get<double>() != 0;
    return def;
}
template <class J> std::string asString(const J& v, const std::string& def = "") {
    if (v.is_string()) return v.template get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.template get<int64_t>());
    if (v.is_number_float() || v.is_boolean()) return v.dump();
    return def;
}

template <class J> int getInt(const J& node, std::string_view key, int def = 0) { return asInt(member(node, key), def); }
template <class J> int64_t getInt64(const J& node, std::string_view key, int64_t def = 0) {
    return asInt64(member(node, key), def);
}
template <class J> float getFloat(const J& node, std::string_view key, float def = 0.f) {
    return asFloat(member(node, key), def);
}
template <class J> double getDouble(const J& node, std::string_view key, double def = 0.0) {
    return asDouble(member(node, key), def);
}
template <class J> bool getBool(const J& node, std::string_view key, bool def = false) {
    return asBool(member(node, key), def);
}
template <class J> std::string getString(const J& node, std::string_view key, const std::string& def = "") {
    return asString(member(node, key), def);
}
template <class J> bool has(const J& node, std::string_view key) {
    return node.is_object() && node.find(key) != node.end() && !node.find(key)->is_null();
}

} // namespace json
} // namespace sl
