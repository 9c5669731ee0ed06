// The direct blended fill gives SDL's own result to the bit, over pixels of every kind (alpha
// included), and keeps to its rectangle and the surface.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <random>

#include "platform/render/BlendFill.h"

using namespace sl;

namespace {

// The same size and seed give the same pixels, so two calls yield equal surfaces to draw on
// separately. The caller owns the result and must free it.
SDL_Surface* noise(int w, int h, uint32_t seed) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    std::mt19937 rng(seed);
    for (int y = 0; y < h; ++y) {
        // Rows are found through pitch, which counts bytes and may be larger than w * 4.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) row[x] = rng();
    }
    // The extremes of every channel, where rounding differs first.
    auto* first = static_cast<uint32_t*>(s->pixels);
    // These four writes need a surface at least four pixels wide to stay in the first row.
    first[0] = 0x00000000u;
    first[1] = 0xFFFFFFFFu;
    first[2] = 0xFF00FF00u;
    first[3] = 0x00FF00FFu;
    return s;
}

// Both surfaces must have the same size. firstDiff is written only on a mismatch, as y * w + x, so
// it counts pixels without row padding.
bool samePixels(SDL_Surface* a, SDL_Surface* b, int* firstDiff) {
    for (int y = 0; y < a->h; ++y) {
        auto* ra = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(a->pixels) + y * a->pitch);
        auto* rb = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(b->pixels) + y * b->pitch);
        for (int x = 0; x < a->w; ++x)
            if (ra[x] != rb[x]) {
                *firstDiff = y * a->w + x;
                return false;
            }
    }
    return true;
}

TEST(BlendFill, MatchesSdlsBlendedFillBitForBit) {
    // Alpha covers 0, 1, 254 and 255 as well as middle values. Two rectangles cross the edges of
    // the 64 x 48 surface: {-20, -5, 50, 30} leaves 30 x 25 pixels, and {40, 30, 100, 100} leaves
    // 24 x 18.
    struct Case {
        uint8_t r, g, b, a;
        SDL_Rect rect;
    } cases[] = {
        {255, 255, 255, 1, {0, 0, 64, 48}},     {0, 0, 0, 254, {0, 0, 64, 48}},
        {242, 236, 225, 5, {3, 2, 50, 40}},     {12, 200, 99, 128, {10, 7, 1, 1}},
        {255, 0, 128, 77, {-20, -5, 50, 30}},   {90, 91, 92, 200, {40, 30, 100, 100}},
        {255, 255, 255, 255, {5, 5, 10, 10}},   {1, 2, 3, 0, {0, 0, 64, 48}},
        {33, 66, 99, 150, {1, 1, 7, 5}},        {200, 100, 50, 99, {2, 9, 61, 3}},
    };
    for (const Case& c : cases) {
        // Alpha doubles as the seed, so the background varies between cases but is identical for
        // both surfaces.
        SDL_Surface* expected = noise(64, 48, c.a);
        SDL_Surface* got = noise(64, 48, c.a);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(expected);
        ASSERT_TRUE(sdl);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(sdl, &c.rect);
        // SDL may queue draw commands, so without the flush the surface could be compared before
        // the fill reaches it.
        SDL_RenderFlush(sdl);
        blendFillArgb(got, c.rect, c.r, c.g, c.b, c.a);
        int at = -1;
        EXPECT_TRUE(samePixels(expected, got, &at))
            << "alpha " << int(c.a) << " rect " << c.rect.x << "," << c.rect.y << " first difference at pixel " << at;
        // The renderer draws into expected, so it goes before that surface is freed.
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(expected);
        SDL_FreeSurface(got);
    }
}

} // namespace
