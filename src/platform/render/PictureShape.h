#pragma once
// The shape of the game's picture. The layouts are made for three portrait screens; any other
// window shows the nearest of them, as large as fits, with bars, so that a landscape or square
// window still gets a layout that was made for a phone or a tablet.
#include "platform/render/Renderer.h"

namespace sl {

struct PictureSize {
    int width = 0, height = 0;
    bool operator==(const PictureSize&) const = default;
};

// Phone 1080 × 1920, long phone 1080 × 2340, tablet 1536 × 2048: the one whose height-to-width
// ratio is nearest to the area's (a landscape or square area gets the tablet).
PictureSize designShapeFor(int width, int height);

// The largest picture of `shape` that fits in width × height, centred (top-left origin).
PixelRect fitPicture(int width, int height, PictureSize shape);

} // namespace sl
