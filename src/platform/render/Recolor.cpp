/*
 * Recolours RGBA pixels in place on the CPU and gives each effect a text key that tells its looks
 * apart. recolor picks one loop by kind: grey and hue leave alpha alone, while a single colour
 * replaces RGB and scales alpha.
 */
#include "platform/render/Recolor.h"

#include <algorithm>
#include <cmath>


namespace sl {

std::string ImageEffect::key() const {
    switch (kind) {
    case Kind::None: return "";
    case Kind::Grey: return "#grey";
    case Kind::SingleColor:
        return "#single" + std::to_string(static_cast<int>(color.r * 255)) + "," +
               std::to_string(static_cast<int>(color.g * 255)) + "," + std::to_string(static_cast<int>(color.b * 255)) +
               "," + std::to_string(static_cast<int>(color.a * 255));
    // Hues are told apart to a thousandth: 0.25 gives "#hue250".
    case Kind::Hue: return "#hue" + std::to_string(static_cast<int>(std::lround(hue * 1000)));
    }
    return "";
}

// Takes the 0 to 255 scale. Clamping comes first, since the hue matrix can leave that range and
// the cast would not saturate.
static uint8_t byteOf(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 255.f) + 0.5f); }

void recolor(uint8_t* p, size_t n, const ImageEffect& e) {
    if (e.kind == ImageEffect::Kind::None) return;
    if (e.kind == ImageEffect::Kind::Grey) {
        for (size_t i = 0; i < n; ++i, p += 4) {
            const uint8_t l = byteOf(0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]);
            p[0] = p[1] = p[2] = l;
        }
        return;
    }
    if (e.kind == ImageEffect::Kind::SingleColor) {
        const uint8_t r = byteOf(e.color.r * 255), g = byteOf(e.color.g * 255), b = byteOf(e.color.b * 255);
        for (size_t i = 0; i < n; ++i, p += 4) {
            p[0] = r;
            p[1] = g;
            p[2] = b;
            p[3] = byteOf(p[3] * clamp01(e.color.a));
        }
        return;
    }
    // Hue: rotate the colour about the grey axis (keeps luminance close, cheap, no HSV round trip).
    const float turn = e.hue - std::floor(e.hue);
    const float a = turn * 6.2831853f;
    const float c = std::cos(a), s = std::sin(a);
    const float k = (1 - c) / 3.f, q = 0.57735027f * s;
    // Each row sums to 1, so greys stay as they are. A third of a turn gives c = -0.5 and k = q =
    // 0.5, which sends pure red to pure green.
    const float m[3][3] = {{c + k, k - q, k + q}, {k + q, c + k, k - q}, {k - q, k + q, c + k}};
    for (size_t i = 0; i < n; ++i, p += 4) {
        const float r = p[0], g = p[1], b = p[2];
        p[0] = byteOf(m[0][0] * r + m[0][1] * g + m[0][2] * b);
        p[1] = byteOf(m[1][0] * r + m[1][1] * g + m[1][2] * b);
        p[2] = byteOf(m[2][0] * r + m[2][1] * g + m[2][2] * b);
    }
}

} // namespace sl
