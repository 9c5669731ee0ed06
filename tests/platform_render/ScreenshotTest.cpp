// The board fixture rendered headless at phone size, checked by pixel probes. The PNGs stay in
// the build folder (screenshots/) for people to look at.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <vector>

#include "BoardFixture.h"
#include "testkit/RenderTestEnv.h"
#include "testkit/TempDir.h"
#include "platform/render/Painter.h"
#include "platform/render/SceneDrawer.h"

using namespace sl;
using namespace sl::test;

namespace {

bool near(Color a, Color b, float tol = 6 / 255.f) {
    return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol;
}

::testing::AssertionResult colorIs(const PixelBuffer& px, Vec2 p, Color want, float tol = 6 / 255.f) {
    const Color got = px.at(static_cast<int>(p.x), static_cast<int>(p.y));
    if (near(got, want, tol)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << p.x << "," << p.y << ") is " << got.r * 255 << ","
                                         << got.g * 255 << "," << got.b * 255 << " want " << want.r * 255 << ","
                                         << want.g * 255 << "," << want.b * 255;
}

// Pixels in a canvas-unit box that differ clearly from `base`.
int inkIn(const PixelBuffer& px, const CanvasView& v, Rect box, Color base) {
    const Vec2 a = v.toPixel({box.x, box.yMax()}), b = v.toPixel({box.xMax(), box.y});
    int n = 0;
    for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); ++y)
        for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x)
            if (!near(px.at(x, y), base, 40 / 255.f)) ++n;
    return n;
}

Color dimmed(Color c, float a) { return Color::lerp(c, Color::black(), a); }

struct Shot {
    HeadlessRenderer renderer{1080, 1920};
    SceneDrawer drawer{renderer, sharedText()};
    CanvasView view = CanvasView::forPixels(1080, 1920);
    PixelBuffer draw(BoardScene& s, const std::string& png) {
        sharedText().installMeasureHook();
        drawer.draw(s.scene, Color::black());
        renderer.savePng(outputDir() + "/" + png);
        return renderer.readPixels();
    }
    Vec2 at(Vec2 canvas) const { return view.toPixel(canvas); }
};

} // namespace

TEST(BoardScreenshot, DrawsBackgroundCellsTextAndButton) {
    BoardScene s(1080, 1920, /*withHole=*/false);
    Shot shot;
    const PixelBuffer px = shot.draw(s, "board_1080x1920.png");
    ASSERT_EQ(px.width, 1080);
    ASSERT_EQ(px.height, 1920);
    EXPECT_TRUE(colorIs(px, {5, 5}, Look::background()));
    EXPECT_TRUE(colorIs(px, {1070, 1910}, Look::background()));
    // A cell away from its number is white; the blank is the blank blue with an accent edge.
    EXPECT_TRUE(colorIs(px, shot.at(BoardScene::cellPos(0, 0) + Vec2{-40, 40}), Color::white()));
    EXPECT_TRUE(colorIs(px, shot.at(BoardScene::cellPos(1, 1)), Color::hex(0xDCE7FF)));
    EXPECT_TRUE(colorIs(px, shot.at(BoardScene::cellPos(1, 1) + Vec2{-58, 0}), Look::accent(), 30 / 255.f));
    // Between cells the background shows through.
    EXPECT_TRUE(colorIs(px, shot.at((BoardScene::cellPos(0, 0) + BoardScene::cellPos(0, 1)) * 0.5f), Look::background(), 12 / 255.f));
    // Numbers are drawn in the number colour at the cell centre; the cell's corner has none.
    const Vec2 c0 = BoardScene::cellPos(0, 0);
    EXPECT_GT(inkIn(px, shot.view, {c0.x - 30, c0.y - 30, 60, 60}, Color::white()), 200);
    EXPECT_EQ(inkIn(px, shot.view, {c0.x - 55, c0.y + 35, 20, 20}, Color::white()), 0);
    // The script line has glyphs across its width: its left and right thirds both have ink.
    EXPECT_GT(inkIn(px, shot.view, {-450, -300, 300, 80}, Look::background()), 300);
    EXPECT_GT(inkIn(px, shot.view, {150, -300, 300, 80}, Look::background()), 300);
    // The button is accent coloured beside its white label.
    EXPECT_TRUE(colorIs(px, shot.at({-180, -420}), Look::accent()));
    EXPECT_GT(inkIn(px, shot.view, {-120, -450, 240, 60}, Look::accent()), 200);
}

TEST(BoardScreenshot, GuideHoleDimsAllButTheCircle) {
    BoardScene s(1080, 1920);
    Shot shot;
    const float dim = 145 / 255.f;
    {
        const PixelBuffer closed = shot.draw(s, "board_hole_closed.png");
        // "_Slider" 0: no hole, the whole screen is dimmed.
        EXPECT_TRUE(colorIs(closed, shot.at(BoardScene::cellPos(1, 1)), dimmed(Color::hex(0xDCE7FF), dim)));
        EXPECT_TRUE(colorIs(closed, {5, 5}, dimmed(Look::background(), dim)));
    }
    s.openHole(75.71f);
    const PixelBuffer open = shot.draw(s, "board_hole_open.png");
    EXPECT_TRUE(colorIs(open, shot.at(BoardScene::cellPos(1, 1)), Color::hex(0xDCE7FF)));
    EXPECT_TRUE(colorIs(open, shot.at(BoardScene::cellPos(1, 1) + Vec2{70, 0}), Look::background(), 30 / 255.f));
    EXPECT_TRUE(colorIs(open, shot.at(BoardScene::cellPos(1, 1) + Vec2{0, 90}), dimmed(Look::background(), dim), 12 / 255.f));
    EXPECT_TRUE(colorIs(open, {5, 5}, dimmed(Look::background(), dim)));
}

TEST(BoardScreenshot, OtherScreenShapesKeepTheCanvasWidth) {
    struct Case {
        int w, h;
    } cases[] = {{1080, 2340}, {1536, 2048}, {540, 960}};
    for (const Case& c : cases) {
        BoardScene s(c.w, c.h, false);
        HeadlessRenderer r(c.w, c.h);
        SceneDrawer d(r, sharedText());
        d.draw(s.scene, Color::black());
        r.savePng(outputDir() + "/board_" + std::to_string(c.w) + "x" + std::to_string(c.h) + ".png");
        const PixelBuffer px = r.readPixels();
        const CanvasView v = CanvasView::forPixels(c.w, c.h);
        EXPECT_TRUE(colorIs(px, v.toPixel(BoardScene::cellPos(1, 1)), Color::hex(0xDCE7FF))) << c.w << "x" << c.h;
        EXPECT_TRUE(colorIs(px, {2, 2}, Look::background())) << c.w << "x" << c.h;
    }
}

// The headless output is written from its own surface: the file holds the pixels read back,
// alpha included, and the output is left as it was to draw on.
TEST(HeadlessPng, HoldsTheOutputsPixelsAndLeavesTheOutputAsItWas) {
    TempDir dir;
    HeadlessRenderer r(37, 21);
    r.clear(Color::hex(0x102030));
    const Vertex a{{3, 2}, Color{0.9f, 0.4f, 0.1f, 0.5f}, {0, 0}}, b{{3, 19}, a.color, {0, 1}},
        d{{30, 19}, a.color, {1, 1}}, e{{30, 2}, a.color, {1, 0}};
    const Vertex quad[6] = {a, b, d, a, d, e};
    r.drawTriangles(nullptr, quad, 6);
    const PixelBuffer before = r.readPixels();
    ASSERT_TRUE(r.savePng(dir / "out.png"));
    EXPECT_EQ(r.readPixels().rgba, before.rgba);
    SDL_Surface* png = IMG_Load((dir / "out.png").string().c_str());
    ASSERT_TRUE(png);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(png);
    ASSERT_TRUE(rgba);
    ASSERT_EQ(rgba->w, 37);
    ASSERT_EQ(rgba->h, 21);
    std::vector<uint8_t> saved;
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        saved.insert(saved.end(), row, row + rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    EXPECT_EQ(saved, before.rgba);
}
