#pragma once
// JSON with the lenient reads the game assumes: a missing member, a null or a value of the
// wrong kind reads as 0, 0.0, false or "" rather than throwing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace sl {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

namespace json {

// Parses text; nullopt (and an error text, if asked) when it is not JSON.
std::optional<Json> parse(std::string_view text, std::string* error = nullptr);
std::optional<OrderedJson> parseOrdered(std::string_view text, std::string* error = nullptr);

template <class J> const J& member(const J& node, std::string_view key) {
    static const J nullNode;
    if (!node.is_object()) return nullNode;
    auto it = node.find(key);
    return it == node.end() ? nullNode : *it;
}

template <class J> int64_t asInt64(const J& v, int64_t def = 0) {
    if (v.is_number_integer()) return v.template get<int64_t>();
    if (v.is_number_float()) return static_cast<int64_t>(v.template get<double>());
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
template <class J> int asInt(const J& v, int def = 0) { return static_cast<int>(asInt64(v, def)); }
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
