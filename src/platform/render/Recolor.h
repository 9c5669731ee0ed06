#pragma once
// CPU recolouring of sprite pixels for the grey, single-colour and hue looks. The results are
// cached as textures by ImageCache, so each look of a sprite is computed once per size.
#include <cstdint>
#include <string>

#include "platform/core/Math.h"

namespace sl {

struct ImageEffect {
    enum class Kind { None, Grey, SingleColor, Hue } kind = Kind::None;
    Color color;     // SingleColor: the colour every visible pixel takes (alpha multiplies)
    float hue = 0;   // Hue: the turn of the colour wheel, 0 to 1
    bool operator==(const ImageEffect&) const = default;
    std::string key() const;

    static ImageEffect grey() { return {Kind::Grey, {}, 0}; }
    static ImageEffect singleColor(Color c) { return {Kind::SingleColor, c, 0}; }
    static ImageEffect hueShift(float h) { return {Kind::Hue, {}, h}; }
};

// Recolours RGBA pixels (4 bytes each, straight alpha) in place.
void recolor(uint8_t* rgba, size_t pixelCount, const ImageEffect& effect);

} // namespace sl
