/*
 * Parses JSON text from memory or a file into plain or key-ordered trees. Each parse first goes
 * through exceeds, which checks size and then nesting on the raw text, and only then reaches the
 * library parser, whose exceptions become a nullopt with a reason.
 */
#include "platform/core/Json.h"

#include "platform/core/Files.h"

namespace sl::json {

std::string exceeds(std::string_view text, const Limits& limits) {
    // Size comes first, so the depth scan never walks text that is over the byte limit.
    if (text.size() > limits.maxBytes)
        return "over the " + std::to_string(limits.maxBytes) + "-byte limit of a " + limits.kind + " at " +
               std::to_string(text.size()) + " bytes";
    if (nestsDeeper(text, limits.maxDepth))
        return std::string("nests deeper than the ") + std::to_string(limits.maxDepth) + " levels allowed in a " +
               limits.kind;
    return "";
}

namespace {

template <class J> std::optional<J> parseWithin(std::string_view text, const Limits& limits, std::string* error) {
    if (std::string why = exceeds(text, limits); !why.empty()) {
        if (error) *error = std::move(why);
        return std::nullopt;
    }
    try {
        return J::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

} // namespace

bool nestsDeeper(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        // Brackets inside strings do not count, and a backslash shields the next character, so an
        // escaped quote does not end the string.
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With maxDepth 2, "[[1]]" passes and "[[[" returns true at its third bracket, without
            // reading on.
            if (++depth > maxDepth) return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return false;
}

std::optional<Json> parse(std::string_view text, const Limits& limits, std::string* error) {
    return parseWithin<Json>(text, limits, error);
}

std::optional<OrderedJson> parseOrdered(std::string_view text, const Limits& limits, std::string* error) {
    return parseWithin<OrderedJson>(text, limits, error);
}

std::optional<Json> readFile(const std::filesystem::path& path, const Limits& limits, std::string* error, bool refuseLinks) {
    std::string why;
    auto text = files::readText(path, limits.maxBytes, &why, refuseLinks ? files::Links::Refuse : files::Links::Follow);
    if (!text) {
        // An empty reason stays empty, without the kind added, so callers can still tell a file
        // that did not open from one that was refused.
        if (error) *error = why.empty() ? why : why + " (" + limits.kind + ")";
        return std::nullopt;
    }
    return parse(*text, limits, error);
}

} // namespace sl::json
