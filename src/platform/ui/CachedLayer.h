#pragma once
// CachedLayer: the node and its subtree are drawn into a texture over the flat colour of the
// nearest ancestor that is a plain opaque fill, and the texture is then copied opaque (so that
// no soft edge is blended twice) for as long as nothing in the subtree changes. For a node
// whose rect, grown by `margin`, holds all that it draws and lies over that fill alone.
#include "platform/scene/Component.h"

namespace sl {

class CachedLayer : public ComponentOf<CachedLayer> {
public:
    Vec2 margin; // local units beyond each side of the rect
};

} // namespace sl
