/*
 * Converts text keys between enum values and their names. One array, filled from the header's
 * macro list, serves lookups by number directly and is the source of the reverse index.
 */
#include "foundation/text/EnumTextKey.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace sl {
namespace {

// The empty entry at 0 lets a value serve as its own index: names[1] is "common_play".
constexpr std::string_view names[] = {
    "",
#define SL_TEXT_KEY_NAME(name) #name,
    SL_ENUM_TEXT_KEYS(SL_TEXT_KEY_NAME)
#undef SL_TEXT_KEY_NAME
};

} // namespace

std::string_view textKeyName(EnumTextKey key) {
    const int v = static_cast<int>(key);
    // The range test guards the array against numbers cast to the enum, including 0.
    return v >= 1 && v <= EnumTextKeyCount ? names[v] : std::string_view();
}

std::optional<EnumTextKey> textKeyFromName(std::string_view name) {
    // Built once on first use. Starting at 1 leaves out the empty name, so looking up "" finds
    // nothing.
    static const auto index = [] {
        std::unordered_map<std::string, EnumTextKey> m;
        for (int v = 1; v <= EnumTextKeyCount; ++v) m.emplace(std::string(names[v]), static_cast<EnumTextKey>(v));
        return m;
    }();
    auto it = index.find(std::string(name));
    if (it == index.end()) return std::nullopt;
    return it->second;
}

const std::array<EnumTextKey, EnumTextKeyCount>& allTextKeys() {
    static const auto all = [] {
        std::array<EnumTextKey, EnumTextKeyCount> a{};
        // Values start at 1 but array slots at 0, hence v - 1.
        for (int v = 1; v <= EnumTextKeyCount; ++v) a[v - 1] = static_cast<EnumTextKey>(v);
        return a;
    }();
    return all;
}

} // namespace sl
