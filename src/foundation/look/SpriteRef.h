#pragma once
// A sprite as layouts name it: an atlas and a sprite in it ("common_atlas/reward_icon_hint").
#include <string>

#include "platform/core/Json.h"

namespace sl {

struct SpriteRef {
    std::string atlas;
    std::string sprite;
    bool empty() const { return sprite.empty(); }
    bool operator==(const SpriteRef&) const = default;

    // "atlas/sprite" or {"atlas": .., "sprite": ..}; throws LayoutError on anything else.
    static SpriteRef fromLayout(const Json& v, const std::string& what);
};

} // namespace sl
