#pragma once
// Arguments handed from a screen's createAndPopup to its Open, packed by position.
// Readers are lenient: a missing argument, an empty one or one of another type reads as the
// fallback, so a caller that passes "none" for a callback gets an empty function.
#include <any>
#include <functional>
#include <string>
#include <vector>

namespace sl {

using UIArgs = std::vector<std::any>;

template <class T> T argAt(const UIArgs& args, size_t index, T fallback = T{}) {
    if (index >= args.size() || !args[index].has_value()) return fallback;
    if (const T* v = std::any_cast<T>(&args[index])) return *v;
    return fallback;
}

// Texts may arrive as std::string or as a literal.
inline std::string textArgAt(const UIArgs& args, size_t index, std::string fallback = {}) {
    if (index >= args.size() || !args[index].has_value()) return fallback;
    if (const auto* s = std::any_cast<std::string>(&args[index])) return *s;
    if (const auto* c = std::any_cast<const char*>(&args[index])) return *c ? std::string(*c) : fallback;
    return fallback;
}

} // namespace sl
