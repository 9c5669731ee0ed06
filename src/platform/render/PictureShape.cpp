/*
 * Picks one of three fixed portrait shapes for an output area, then scales and centres that shape
 * inside it in whole pixels. Sides below 1 count as 1, so no division or logarithm meets a zero.
 */
#include "platform/render/PictureShape.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sl {

PictureSize designShapeFor(int width, int height) {
    static constexpr std::array<PictureSize, 3> kShapes{{{1536, 2048}, {1080, 1920}, {1080, 2340}}};
    const double ratio = static_cast<double>(std::max(height, 1)) / std::max(width, 1);
    PictureSize best = kShapes[0];
    double bestDistance = 1e9;
    for (const PictureSize& s : kShapes) {
        // Ratios compared by their logarithms: twice as tall is as far as half as tall.
        const double d = std::abs(std::log(ratio * s.width / s.height));
        // Strictly less, so a tie keeps the earlier entry. A 1000 x 1000 area is 0.29 from the
        // first shape and 0.58 from the second.
        if (d < bestDistance) {
            bestDistance = d;
            best = s;
        }
    }
    return best;
}

PixelRect fitPicture(int width, int height, PictureSize shape) {
    const int W = std::max(width, 1), H = std::max(height, 1);
    const double s = std::min(static_cast<double>(W) / std::max(shape.width, 1),
                              static_cast<double>(H) / std::max(shape.height, 1));
    // A 1920 x 1080 window with shape 1536 x 2048 gives s = 0.527, so 810 x 1080 at x = 555.
    const int w = std::clamp(static_cast<int>(std::lround(shape.width * s)), 1, W);
    const int h = std::clamp(static_cast<int>(std::lround(shape.height * s)), 1, H);
    return {(W - w) / 2, (H - h) / 2, w, h};
}

} // namespace sl
