/*
 * Works out a hole's corners, centre, size and hit test; size and hit test convert the corners to
 * canvas space first, so they agree with each other at any canvas scale.
 */
#include "foundation/ui/guide/GuideHoleMath.h"

namespace sl::guide {

// Centre (100, 50) with w 40 and h 20 gives (80, 40), (80, 60), (120, 60), (120, 40).
Corners rectCorners(Vec2 p, float w, float h) {
    return {Vec3{p.x - w / 2, p.y - h / 2, 0}, Vec3{p.x - w / 2, p.y + h / 2, 0}, Vec3{p.x + w / 2, p.y + h / 2, 0},
            Vec3{p.x + w / 2, p.y - h / 2, 0}};
}

Vec3 centerWorld(const Corners& c) {
    return {c[0].x + (c[3].x - c[0].x) / 2, c[0].y + (c[1].y - c[0].y) / 2, 0};
}

float circleRadius(const Corners& c, const WorldToCanvas& toCanvas) {
    return Vec2::distance(toCanvas(c[0]), toCanvas(c[2])) / 2;
}

Vec2 rectHalfExtents(const Corners& c, const WorldToCanvas& toCanvas) {
    const Vec2 p0 = toCanvas(c[0]);
    return {Vec2::distance(p0, toCanvas(c[3])) / 2, Vec2::distance(p0, toCanvas(c[1])) / 2};
}

// Reads corners 0, 1 and 3 only, so the box must be upright in canvas space.
bool insideStrict(Vec2 p, const Corners& c, const WorldToCanvas& toCanvas) {
    const Vec2 p0 = toCanvas(c[0]), p1 = toCanvas(c[1]), p3 = toCanvas(c[3]);
    return p0.x < p.x && p.x < p3.x && p0.y < p.y && p.y < p1.y;
}

} // namespace sl::guide
