#include "platform/render/BlendFill.h"

#include <algorithm>

#include <SDL.h>

namespace sl {
namespace {

// x / 255 in each 16-bit lane of two lanes, exact for every product of two bytes.
inline uint32_t div255Lanes(uint32_t x) { return ((x + 0x00010001u + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu; }

} // namespace

void blendFillArgb(SDL_Surface* surface, const SDL_Rect& rect, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    const int x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
    const int x1 = std::min(rect.x + rect.w, surface->w), y1 = std::min(rect.y + rect.h, surface->h);
    if (x1 <= x0 || y1 <= y0 || a == 0) return;
    // SDL premultiplies the colour and keeps (255 - a) of what lies under it, alpha included.
    const uint32_t inva = 255u - a;
    const auto mul = [a](uint32_t c) { return c * a / 255u; };
    const uint32_t addRB = (mul(r) << 16) | mul(b);
    const uint32_t addAG = (static_cast<uint32_t>(a) << 16) | mul(g);
    const bool locked = SDL_MUSTLOCK(surface);
    if (locked && SDL_LockSurface(surface) != 0) return;
    for (int y = y0; y < y1; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = x0; x < x1; ++x) {
            const uint32_t p = row[x];
            const uint32_t rb = div255Lanes((p & 0x00FF00FFu) * inva) + addRB;
            const uint32_t ag = div255Lanes(((p >> 8) & 0x00FF00FFu) * inva) + addAG;
            row[x] = rb | (ag << 8);
        }
    }
    if (locked) SDL_UnlockSurface(surface);
}

} // namespace sl
