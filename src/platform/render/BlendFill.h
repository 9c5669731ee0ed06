#pragma once
// A translucent rectangle blended straight into a 32-bit ARGB surface, with the same result
// as SDL's blended fill, pixel for pixel, at a fraction of its cost: a full-screen fade is
// drawn every frame while it runs, and SDL's generic blender spends milliseconds on each.
#include <cstdint>

typedef struct SDL_Surface SDL_Surface;
struct SDL_Rect;

namespace sl {

// Blends colour (r, g, b) at alpha a over the part of `rect` inside the surface (which must be
// SDL_PIXELFORMAT_ARGB8888), as SDL_BlendFillRect with SDL_BLENDMODE_BLEND does.
void blendFillArgb(SDL_Surface* surface, const SDL_Rect& rect, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

} // namespace sl
