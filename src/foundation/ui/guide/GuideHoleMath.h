#pragma once
// The geometry of a guide mask's see-through hole. Corners are a target's four world corners
// in the order lower-left, upper-left, upper-right, lower-right; the hole lives in the canvas's
// local coordinates, so every test converts through the canvas first.
#include <array>
#include <functional>

#include "platform/core/Math.h"

namespace sl::guide {

using Corners = std::array<Vec3, 4>;
using WorldToCanvas = std::function<Vec2(Vec3)>;

// Added to the circle's radius so the hole clears the target's rounded edge.
inline constexpr float RADIUS_COMPENSATE = 5.0f;

// The corners of a w x h world rectangle centred on worldPos.
Corners rectCorners(Vec2 worldPos, float w, float h);
// The middle of the corners' box, in world space (corner 0 plus half the way to 3 in x, to 1 in y).
Vec3 centerWorld(const Corners& c);
// Half the canvas distance between corners 0 and 2: the circle that touches the target's corners.
float circleRadius(const Corners& c, const WorldToCanvas& toCanvas);
// Half the canvas distances 0-3 (x) and 0-1 (y).
Vec2 rectHalfExtents(const Corners& c, const WorldToCanvas& toCanvas);
// Strictly inside the corners' box in canvas space: a tap on the edge is outside.
bool insideStrict(Vec2 canvasPoint, const Corners& c, const WorldToCanvas& toCanvas);

} // namespace sl::guide
