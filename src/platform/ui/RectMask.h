#pragma once
// RectMask: children of this node are drawn clipped to its rect, and pointer hits outside it
// do not reach them. Softness is left to the back end.
#include "platform/scene/Component.h"

namespace sl {

class RectMask : public ComponentOf<RectMask> {
public:
    Vec2 padding; // shrinks the clip rect on each side
};

// True when no enabled RectMask above `node` (itself included) hides the world point.
bool passesMasks(const Node& node, Vec2 worldPoint);

} // namespace sl
