// The renderer's shortcuts draw what the plain paths draw: a fill over the whole output that
// stands in for the clear, fills without blending, and copies baked at their on-screen size and
// colour; the sprite cache notices a flat 9-slice centre.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "platform/render/ImageCache.h"
#include "platform/render/Painter.h"

using namespace sl;

namespace {

Vertex at(float x, float y, Color c, float u = 0, float v = 0) { return {{x, y}, c, {u, v}}; }

// Six vertices a b d a d e of a pixel rect, as Painter emits them.
void rect(std::vector<Vertex>& out, float x0, float y0, float x1, float y1, Color c, float u0 = 0, float v0 = 0,
          float u1 = 1, float v1 = 1) {
    const Vertex a = at(x0, y1, c, u0, v1), b = at(x0, y0, c, u0, v0), d = at(x1, y0, c, u1, v0), e = at(x1, y1, c, u1, v1);
    out.insert(out.end(), {a, b, d, a, d, e});
}

// A texture with see-through edges and a colour ramp: a bake that blends where it should copy
// darkens the edges, one that samples differently moves the ramp.
TexturePtr rampTexture(Renderer& r) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 12, 6, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 12; ++x) {
            uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = static_cast<uint8_t>(x * 20);
            p[1] = static_cast<uint8_t>(255 - y * 40);
            p[2] = 200;
            p[3] = (x == 0 || y == 0 || x == 11 || y == 5) ? 90 : 255;
        }
    TexturePtr t = r.createTexture(s);
    SDL_FreeSurface(s);
    return t;
}

int maxDifference(const PixelBuffer& a, const PixelBuffer& b) {
    int m = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i) m = std::max(m, std::abs(a.rgba[i] - b.rgba[i]));
    return m;
}

TEST(FastPath, AnOpaqueFillOverTheWholeOutputStandsInForTheClear) {
    HeadlessRenderer r(40, 30);
    r.clear(Color::hex(0x102030));
    std::vector<Vertex> v;
    rect(v, -5, -5, 45, 35, Color::hex(0xF3F5FA));
    rect(v, 10, 10, 20, 20, Color{1, 0, 0, 0.5f});
    r.drawTriangles(nullptr, v.data(), static_cast<int>(v.size()));
    const PixelBuffer px = r.readPixels();
    const Color bg = px.at(2, 2), mid = px.at(15, 15);
    EXPECT_NEAR(bg.r, 0xF3 / 255.f, 1e-3f);
    EXPECT_NEAR(bg.b, 0xFA / 255.f, 1e-3f);
    EXPECT_NEAR(mid.r, (1 + 0xF3 / 255.f) / 2, 2 / 255.f) << "the half-transparent fill blends over it";
    EXPECT_NEAR(mid.g, 0xF5 / 255.f / 2, 2 / 255.f);
}

TEST(FastPath, AClippedOrPartFillKeepsTheClearUnderIt) {
    HeadlessRenderer r(40, 30);
    r.clear(Color::hex(0x102030));
    r.setClip(PixelRect{0, 0, 20, 30});
    std::vector<Vertex> v;
    rect(v, 0, 0, 40, 30, Color::white());
    r.drawTriangles(nullptr, v.data(), static_cast<int>(v.size()));
    r.setClip(std::nullopt);
    const PixelBuffer px = r.readPixels();
    EXPECT_NEAR(px.at(5, 5).r, 1.f, 1e-3f);
    EXPECT_NEAR(px.at(30, 5).r, 0x10 / 255.f, 1e-3f) << "outside the clip the clear shows";
}

TEST(FastPath, BakedCopiesDrawWhatDirectCopiesDraw) {
    // Scaled and tinted, half transparent, a 9-slice-like pair of neighbours, flipped.
    const struct {
        const char* name;
        Color tint;
        float x0, y0, x1, y1;
        bool pair;
    } cases[] = {
        {"scaled", Color::white(), 3, 4, 40, 22, false},
        {"tinted", Color{0.4f, 0.8f, 1.f, 1.f}, 5, 5, 17, 11, false},
        {"see-through", Color{1.f, 0.5f, 0.5f, 0.6f}, 2, 3, 33, 29, false},
        {"neighbours", Color{0.9f, 0.9f, 0.2f, 1.f}, 4, 4, 44, 24, true},
        {"flipped", Color{0.7f, 0.7f, 0.7f, 1.f}, 40, 2, 8, 20, false},
    };
    for (const auto& c : cases) {
        std::vector<Vertex> v;
        if (c.pair) {
            rect(v, c.x0, c.y0, (c.x0 + c.x1) / 2, c.y1, c.tint, 0, 0, 0.5f, 1);
            rect(v, (c.x0 + c.x1) / 2, c.y0, c.x1, c.y1, c.tint, 0.5f, 0, 1, 1);
        } else {
            rect(v, c.x0, c.y0, c.x1, c.y1, c.tint);
        }
        HeadlessRenderer r(48, 32);
        TexturePtr t = rampTexture(r);
        ASSERT_TRUE(t);
        PixelBuffer frames[3];
        for (PixelBuffer& f : frames) {
            r.clear(Color::hex(0x336699));
            r.drawTriangles(t.get(), v.data(), static_cast<int>(v.size()));
            f = r.readPixels();
            r.present();
        }
        // The first frame draws directly, the second bakes, the third reuses the bake. SDL's
        // blitters round their blends a little apart; a texel off is 20, a double blend 100.
        EXPECT_LE(maxDifference(frames[0], frames[1]), 2) << c.name;
        EXPECT_LE(maxDifference(frames[0], frames[2]), 2) << c.name;
    }
}

TEST(FastPath, ABakeFollowsItsImageWhenTheColourChanges) {
    HeadlessRenderer r(48, 32);
    TexturePtr t = rampTexture(r);
    std::vector<Vertex> red, blue;
    rect(red, 3, 3, 40, 25, Color{1, 0.2f, 0.2f, 1});
    rect(blue, 3, 3, 40, 25, Color{0.2f, 0.2f, 1, 1});
    for (int i = 0; i < 3; ++i) {
        r.clear(Color::black());
        r.drawTriangles(t.get(), red.data(), 6);
        r.present();
    }
    r.clear(Color::black());
    r.drawTriangles(t.get(), blue.data(), 6);
    const PixelBuffer now = r.readPixels();
    HeadlessRenderer fresh(48, 32);
    TexturePtr t2 = rampTexture(fresh);
    fresh.clear(Color::black());
    fresh.drawTriangles(t2.get(), blue.data(), 6);
    EXPECT_LE(maxDifference(now, fresh.readPixels()), 2);
}

std::shared_ptr<SpriteAtlas> svgAtlas(const std::string& centreFill) {
    // A 40 x 40 rounded panel with 10-unit borders; the centre is flat or a gradient.
    const std::string svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='40'><defs><linearGradient id='g'>"
        "<stop offset='0' stop-color='#000'/><stop offset='1' stop-color='#fff'/></linearGradient></defs>"
        "<rect width='40' height='40' rx='8' fill='" + centreFill + "'/></svg>";
    const std::string atlasJson =
        R"({"name":"t","sprites":{"panel":{"file":"panel.svg","size":[40,40],"border":[10,10,10,10]}}})";
    ByteSource src = [=](std::string_view path) -> std::optional<std::vector<uint8_t>> {
        const std::string& s = path.find("atlas.json") != std::string_view::npos ? atlasJson : svg;
        if (path.find("atlas.json") == std::string_view::npos && path.find("panel.svg") == std::string_view::npos)
            return std::nullopt;
        return std::vector<uint8_t>(s.begin(), s.end());
    };
    return SpriteAtlas::load(src, "t");
}

TEST(FastPath, TheSpriteCacheKnowsAFlatNineSliceCentre) {
    HeadlessRenderer r(8, 8);
    ImageCache cache(r);
    auto flat = svgAtlas("#3B7BF6"), ramp = svgAtlas("url(#g)");
    ASSERT_TRUE(flat && ramp);
    std::optional<Color> centre;
    ASSERT_TRUE(cache.textureAtScale(flat->getSprite("panel"), 2.f, {}, &centre));
    ASSERT_TRUE(centre.has_value());
    EXPECT_NEAR(centre->r, 0x3B / 255.f, 1e-3f);
    EXPECT_NEAR(centre->a, 1.f, 1e-3f);
    // Asked again, from the cache.
    centre.reset();
    cache.textureAtScale(flat->getSprite("panel"), 2.f, {}, &centre);
    EXPECT_TRUE(centre.has_value());
    ImageCache other(r);
    ASSERT_TRUE(other.textureAtScale(ramp->getSprite("panel"), 2.f, {}, &centre));
    EXPECT_FALSE(centre.has_value()) << "a gradient centre is stretched, not filled";
}

} // namespace
