#include "platform/render/BlendFill.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sl {
namespace {

constexpr uint64_t kLanes = 0x00FF00FF00FF00FFull;

// x / 255 in each 16-bit lane, exact for every product of two bytes; two pixels at a time.
inline uint64_t div255Lanes(uint64_t x) { return ((x + 0x0001000100010001ull + ((x >> 8) & kLanes)) >> 8) & kLanes; }

#if defined(__SSE2__)
// Four pixels at a time, in the same arithmetic: each byte times (255 - a), divided by 255
// exactly, plus the premultiplied colour (bytes B, G, R, A in memory).
inline void blendFour(uint8_t* px, __m128i inva, __m128i add) {
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px));
    const auto half = [&](__m128i x) {
        x = _mm_mullo_epi16(x, inva);
        x = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
        return _mm_add_epi16(x, add);
    };
    const __m128i lo = half(_mm_unpacklo_epi8(p, zero)), hi = half(_mm_unpackhi_epi8(p, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(px), _mm_packus_epi16(lo, hi));
}
#endif

} // namespace

void blendFillArgb(SDL_Surface* surface, const SDL_Rect& rect, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    const int x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
    const int x1 = std::min(rect.x + rect.w, surface->w), y1 = std::min(rect.y + rect.h, surface->h);
    if (x1 <= x0 || y1 <= y0 || a == 0) return;
    // SDL premultiplies the colour and keeps (255 - a) of what lies under it, alpha included.
    const uint32_t inva = 255u - a;
    const auto mul = [a](uint32_t c) { return c * a / 255u; };
    const uint64_t addRB = ((mul(r) << 16) | mul(b)) * 0x0000000100000001ull;
    const uint64_t addAG = ((static_cast<uint64_t>(a) << 16) | mul(g)) * 0x0000000100000001ull;
    const auto blend = [&](uint64_t p) {
        const uint64_t rb = div255Lanes((p & kLanes) * inva) + addRB;
        const uint64_t ag = div255Lanes(((p >> 8) & kLanes) * inva) + addAG;
        return rb | (ag << 8);
    };
    const bool locked = SDL_MUSTLOCK(surface);
    if (locked && SDL_LockSurface(surface) != 0) return;
    for (int y = y0; y < y1; ++y) {
        auto* row = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
        int x = x0;
#if defined(__SSE2__)
        const __m128i inva16 = _mm_set1_epi16(static_cast<short>(inva));
        const __m128i add16 = _mm_setr_epi16(static_cast<short>(mul(b)), static_cast<short>(mul(g)),
                                             static_cast<short>(mul(r)), a, static_cast<short>(mul(b)),
                                             static_cast<short>(mul(g)), static_cast<short>(mul(r)), a);
        for (; x + 4 <= x1; x += 4) blendFour(row + x * 4, inva16, add16);
#endif
        for (; x + 2 <= x1; x += 2) {
            uint64_t p;
            std::memcpy(&p, row + x * 4, 8);
            p = blend(p);
            std::memcpy(row + x * 4, &p, 8);
        }
        if (x < x1) {
            uint32_t p;
            std::memcpy(&p, row + x * 4, 4);
            p = static_cast<uint32_t>(blend(p));
            std::memcpy(row + x * 4, &p, 4);
        }
    }
    if (locked) SDL_UnlockSurface(surface);
}

} // namespace sl
