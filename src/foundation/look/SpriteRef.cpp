/*
 * Turns a layout value into an atlas and sprite pair, from either an object with two members or
 * one string split at its last slash.
 */
#include "foundation/look/SpriteRef.h"

#include "platform/layout/LayoutValue.h"

namespace sl {

SpriteRef SpriteRef::fromLayout(const Json& v, const std::string& what) {
    if (v.is_object()) {
        // The member name is appended to `what`, so an error can point at the exact field.
        return {layoutvalue::readString(json::member(v, "atlas"), what + ".atlas"),
                layoutvalue::readString(json::member(v, "sprite"), what + ".sprite")};
    }
    const std::string text = layoutvalue::readString(v, what);
    // Searching from the end lets an atlas name hold slashes: "a/b/c" gives atlas "a/b" and sprite
    // "c". "/c", "a/" and "a" are refused because one half would be empty.
    const size_t slash = text.rfind('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == text.size())
        throw LayoutError(what + ": a sprite is \"atlas/sprite\"");
    return {text.substr(0, slash), text.substr(slash + 1)};
}

} // namespace sl
