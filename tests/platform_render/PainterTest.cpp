// Painter on a small headless output: one canvas unit is one pixel when the output is 960 wide,
// so the expectations below are in both.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>

#include "platform/render/Painter.h"

using namespace sl;

namespace {

bool near(Color a, Color b, float tol = 3 / 255.f) {
    return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol &&
           std::fabs(a.a - b.a) <= tol;
}

const Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kBlack{0, 0, 0, 1};

struct Canvas960 {
    HeadlessRenderer r{960, 200};
    CanvasView view = CanvasView::forPixels(960, 200);
    Painter p{r, view};
    Canvas960() { r.clear(kBlack); }
    // Canvas point -> pixel colour.
    Color at(float cx, float cy) {
        if (!_px.width) _px = r.readPixels();
        const Vec2 q = view.toPixel({cx, cy});
        return _px.at(static_cast<int>(q.x), static_cast<int>(q.y));
    }
    void refresh() { _px = {}; }
    PixelBuffer _px;
};

// A 3 x 3 texture whose cells have distinct colours, scaled up by `k` pixels a cell.
TexturePtr gridTexture(Renderer& r, int k) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3 * k, 3 * k, 32, SDL_PIXELFORMAT_RGBA32);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            SDL_Rect cell{i * k, j * k, k, k};
            // Top row (j = 0) red, middle green, bottom blue; the centre white.
            Uint32 c = j == 0 ? SDL_MapRGBA(s->format, 255, 0, 0, 255)
                     : j == 1 ? SDL_MapRGBA(s->format, 0, 255, 0, 255)
                              : SDL_MapRGBA(s->format, 0, 0, 255, 255);
            if (i == 1 && j == 1) c = SDL_MapRGBA(s->format, 255, 255, 255, 255);
            SDL_FillRect(s, &cell, c);
        }
    TexturePtr t = r.createTexture(s);
    SDL_FreeSurface(s);
    return t;
}

} // namespace

TEST(CanvasView, MapsCentreOriginYUpToPixels) {
    const CanvasView v = CanvasView::forPixels(1080, 1920);
    EXPECT_FLOAT_EQ(v.pixelsPerUnit, 1.125f);
    EXPECT_NEAR(v.unitsHigh, 1706.667f, 0.01f);
    const Vec2 c = v.toPixel({0, 0});
    EXPECT_FLOAT_EQ(c.x, 540);
    EXPECT_FLOAT_EQ(c.y, 960);
    const Vec2 tl = v.toPixel({-480, v.unitsHigh / 2});
    EXPECT_NEAR(tl.x, 0, 1e-3);
    EXPECT_NEAR(tl.y, 0, 1e-3);
    const Vec2 back = v.toCanvas(v.toPixel({123, -45}));
    EXPECT_NEAR(back.x, 123, 1e-3);
    EXPECT_NEAR(back.y, -45, 1e-3);
}

TEST(Painter, FillsTransformedRectsInCanvasUnits) {
    Canvas960 c;
    // Rotated 90 degrees: a 100 x 20 bar becomes 20 wide and 100 high.
    c.p.fillRect({-50, -10, 100, 20}, Affine2::trs({200, 0}, 90, {1, 1}), kRed);
    EXPECT_TRUE(near(c.at(200, 40), kRed));
    EXPECT_TRUE(near(c.at(240, 0), kBlack));
    EXPECT_TRUE(near(c.at(200, -40), kRed));
}

TEST(Painter, ClipsNestAndAlphaMultiplies) {
    Canvas960 c;
    c.p.pushClip({-100, -50, 200, 100}, {});
    c.p.pushClip({0, -50, 300, 100}, {}); // intersects to x in [0, 100]
    c.p.fillRect({-400, -90, 800, 180}, {}, kRed);
    c.p.popClip();
    c.p.popClip();
    c.p.pushAlpha(0.5f);
    c.p.pushAlpha(0.5f);
    c.p.fillRect({-400, 60, 100, 20}, {}, Color::white());
    c.p.popAlpha();
    c.p.popAlpha();
    EXPECT_TRUE(near(c.at(50, 0), kRed));
    EXPECT_TRUE(near(c.at(-50, 0), kBlack));
    EXPECT_TRUE(near(c.at(150, 0), kBlack));
    EXPECT_NEAR(c.at(-350, 70).r, 0.25f, 3 / 255.f); // 0.5 * 0.5 over black
    // After the pops nothing is clipped or faded any more.
    c.p.fillRect({-400, -90, 50, 20}, {}, Color::white());
    c.refresh();
    EXPECT_TRUE(near(c.at(-375, -80), Color::white()));
}

TEST(Painter, EmptyClipHidesEverything) {
    Canvas960 c;
    c.p.pushClip({0, 0, 100, 100}, {});
    c.p.pushClip({200, 0, 100, 100}, {}); // no overlap
    EXPECT_TRUE(c.p.clippedAway());
    c.p.fillRect({-400, -90, 800, 180}, {}, kRed);
    EXPECT_TRUE(near(c.at(50, 50), kBlack));
    EXPECT_TRUE(near(c.at(250, 50), kBlack));
}

TEST(Painter, SlicedKeepsBordersAndStretchesTheCentre) {
    Canvas960 c;
    TexturePtr tex = gridTexture(c.r, 10); // 30 x 30, 10 px cells
    // A 300 x 160 panel with 20-unit borders: the red top row stays 20 high.
    c.p.drawSliced(tex.get(), {-150, -80, 300, 160}, {}, Color::white(), {10, 10, 10, 10}, {20, 20, 20, 20});
    EXPECT_TRUE(near(c.at(0, 70), kRed));
    EXPECT_TRUE(near(c.at(0, 55), Color::white()));       // centre stretched
    EXPECT_TRUE(near(c.at(-140, 0), Color(0, 1, 0, 1)));  // left edge: middle row colour
    EXPECT_TRUE(near(c.at(0, -70), kBlue));
    EXPECT_TRUE(near(c.at(0, -55), Color::white()));
}

TEST(Painter, SlicedWithoutCentreLeavesItEmpty) {
    Canvas960 c;
    TexturePtr tex = gridTexture(c.r, 10);
    c.p.drawSliced(tex.get(), {-150, -80, 300, 160}, {}, Color::white(), {10, 10, 10, 10}, {20, 20, 20, 20}, false);
    EXPECT_TRUE(near(c.at(0, 0), kBlack));
    EXPECT_TRUE(near(c.at(0, 70), kRed));
}

TEST(Painter, FilledCoversTheRightPart) {
    struct Case {
        FillMethod method;
        float amount;
        int origin;
        bool clockwise;
        Vec2 inside, outside;
    } cases[] = {
        {FillMethod::Horizontal, 0.5f, 0, true, {-25, 0}, {25, 0}},
        {FillMethod::Horizontal, 0.5f, 1, true, {25, 0}, {-25, 0}},
        {FillMethod::Vertical, 0.25f, 0, true, {0, -40}, {0, 0}},
        {FillMethod::Vertical, 0.25f, 1, true, {0, 40}, {0, 0}},
        // A quarter from the top, clockwise: the upper-right quadrant.
        {FillMethod::Radial360, 0.25f, 2, true, {25, 25}, {-25, 25}},
        {FillMethod::Radial360, 0.25f, 2, false, {-25, 25}, {25, 25}},
        // Three quarters from the bottom, clockwise: all but the lower-right quadrant.
        {FillMethod::Radial360, 0.75f, 0, true, {25, 25}, {25, -25}},
    };
    for (const Case& k : cases) {
        Canvas960 c;
        c.p.drawFilled(nullptr, {-50, -50, 100, 100}, {}, kRed, k.method, k.amount, k.origin, k.clockwise);
        EXPECT_TRUE(near(c.at(k.inside.x, k.inside.y), kRed))
            << static_cast<int>(k.method) << " " << k.amount << " origin " << k.origin;
        EXPECT_TRUE(near(c.at(k.outside.x, k.outside.y), kBlack))
            << static_cast<int>(k.method) << " " << k.amount << " origin " << k.origin;
    }
}

TEST(Painter, FilledTextureSamplesTheMatchingPart) {
    Canvas960 c;
    TexturePtr tex = gridTexture(c.r, 10);
    // The upper third of a vertical fill from the top shows the red row, not a squeezed texture.
    c.p.drawFilled(tex.get(), {-30, -30, 60, 60}, {}, Color::white(), FillMethod::Vertical, 1.f / 3, 1, true);
    EXPECT_TRUE(near(c.at(0, 25), kRed));
    EXPECT_TRUE(near(c.at(0, 0), kBlack));
}

TEST(Painter, HoleLeavesCircleOrRectangleClear) {
    const Color dim(0, 0, 0, 0.5f);
    struct Case {
        HoleShape hole;
        Vec2 clear, dimmed;
    } cases[] = {
        {{HoleShape::Kind::Circle, {100, 0}, 50, 0, 0}, {100, 40}, {100 + 40, 40}},
        {{HoleShape::Kind::Rectangle, {-100, 0}, 0, 60, 20}, {-100 + 55, 15}, {-100, 30}},
    };
    for (const Case& k : cases) {
        Canvas960 c;
        c.r.clear(Color::white());
        c.p.drawHole({-480, -100, 960, 200}, {}, dim, k.hole);
        EXPECT_TRUE(near(c.at(k.clear.x, k.clear.y), Color::white()));
        EXPECT_TRUE(near(c.at(k.dimmed.x, k.dimmed.y), Color(0.5f, 0.5f, 0.5f, 1), 4 / 255.f));
        EXPECT_TRUE(near(c.at(-400, 80), Color(0.5f, 0.5f, 0.5f, 1), 4 / 255.f));
    }
}

TEST(Painter, HoleWithZeroSliderDimsEverything) {
    Canvas960 c;
    c.r.clear(Color::white());
    c.p.drawHole({-480, -100, 960, 200}, {}, Color(0, 0, 0, 0.5f), {HoleShape::Kind::Circle, {0, 0}, 0, 0, 0});
    EXPECT_TRUE(near(c.at(0, 0), Color(0.5f, 0.5f, 0.5f, 1), 4 / 255.f));
}

TEST(Renderer, RenderTargetDrawsOffscreenAndReadsBack) {
    HeadlessRenderer r(64, 64);
    r.clear(kBlack);
    TexturePtr target = r.createTarget(16, 8);
    ASSERT_TRUE(target);
    ASSERT_TRUE(r.pushTarget(target));
    EXPECT_EQ(r.width(), 16);
    r.clear(kRed);
    const PixelBuffer inside = r.readPixels();
    r.popTarget();
    EXPECT_EQ(inside.width, 16);
    EXPECT_EQ(inside.height, 8);
    EXPECT_TRUE(near(inside.at(15, 7), kRed));
    EXPECT_EQ(r.width(), 64);
    // The window output itself was not touched; drawing the target shows it.
    EXPECT_TRUE(near(r.readPixels().at(4, 4), kBlack));
    const Vertex v[6] = {{{0, 0}, Color::white(), {0, 0}}, {{16, 0}, Color::white(), {1, 0}},
                         {{16, 8}, Color::white(), {1, 1}}, {{0, 0}, Color::white(), {0, 0}},
                         {{16, 8}, Color::white(), {1, 1}}, {{0, 8}, Color::white(), {0, 1}}};
    r.drawTriangles(target.get(), v, 6);
    EXPECT_TRUE(near(r.readPixels().at(4, 4), kRed));
}

TEST(Renderer, TexturesOutlivingTheirRendererAreHarmless) {
    TexturePtr keep;
    {
        HeadlessRenderer r(8, 8);
        keep = r.createTarget(4, 4);
        ASSERT_TRUE(keep);
    }
    keep.reset(); // must not touch the freed renderer (the sanitizer build checks)
    SUCCEED();
}
