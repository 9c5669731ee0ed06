// A resized window draws the picture at the window's own pixel size, keeping the shape it opened
// with: text is rasterised for the size it shows at (crisp signs), not drawn small and stretched.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "BoardFixture.h"
#include "platform/render/AppWindow.h"
#include "platform/render/PictureShape.h"
#include "platform/render/SceneDrawer.h"
#include "testkit/RenderTestEnv.h"

using namespace sl;
using namespace sl::test;

namespace {

// Bounds are inclusive, and -1 in every field means no ink was found. Ink in rows 10 to 14 gives a
// height of 14 - 10 + 1 = 5.
struct Ink {
    int top = -1, bottom = -1, left = -1, right = -1;
    int height() const { return top < 0 ? 0 : bottom - top + 1; }
};

// Red alone is enough to find the sign, since it is white on a black clear. Rows are scanned
// downwards, so the first hit fixes the top and the latest one the bottom.
Ink inkOf(const PixelBuffer& px) {
    Ink ink;
    for (int y = 0; y < px.height; ++y)
        for (int x = 0; x < px.width; ++x)
            if (px.at(x, y).r > 0.5f) {
                if (ink.top < 0) ink.top = y;
                ink.bottom = y;
                // Left needs the test for -1, which std::min would otherwise keep for good; right
                // can start from -1 because any column is larger.
                ink.left = ink.left < 0 ? x : std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
            }
    return ink;
}

class WindowPicture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        _window = std::make_unique<AppWindow>("test", 270, 480);
        sharedText().installMeasureHook();
        _canvas = _scene.createRoot("Canvas");
        _canvas->addComponent<Canvas>();
        addText(_canvas, "Sign", {0, 0}, {900, 400}, "÷=", 200, Color::white());
    }
    void TearDown() override {
        // The window has to go while SDL's video subsystem is still up.
        _window.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    void resize(int w, int h) {
        // SDL reports the new size through its event queue, so the events are pumped before a test
        // reads the renderer's size.
        SDL_SetWindowSize(_window->sdlWindow(), w, h);
        _window->pumpEvents();
    }
    PixelBuffer draw() {
        Renderer& r = _window->renderer();
        // Refitted on every draw, because a resize may have changed the picture's size since the
        // last one.
        _canvas->getComponent<Canvas>()->fitScreen(r.width(), r.height());
        SceneDrawer drawer(r, sharedText());
        drawer.draw(_scene, Color::black());
        return r.readPixels();
    }

    std::unique_ptr<AppWindow> _window;
    Scene _scene;
    Node* _canvas = nullptr;
};

TEST_F(WindowPicture, TextIsRasterisedAtTheWindowsOwnScale) {
    const Ink small = inkOf(draw());
    // Without this, a blank picture would pass the doubling checks below with 0 against 0.
    ASSERT_GT(small.height(), 10);
    resize(540, 960);
    Renderer& r = _window->renderer();
    EXPECT_EQ(r.width(), 540);
    EXPECT_EQ(r.height(), 960);
    const Ink large = inkOf(draw());
    // Twice the pixels for the same design size: a stretched picture would read back at 270 wide.
    EXPECT_NEAR(large.height(), 2 * small.height(), 3);
    // These differences are one less than the widths, so exact doubling is already off by one; the
    // tolerance covers that and anti-aliased edges.
    EXPECT_NEAR(large.right - large.left, 2 * (small.right - small.left), 4);
}

TEST_F(WindowPicture, AWiderWindowKeepsTheShapeWithBarsAtTheSides) {
    resize(800, 900);
    // The height limits the 9:16 shape kept from opening at 270x480: 900 * 1080 / 1920 = 506.25,
    // cut to 506, with 147 pixels left of it. A shape chosen afresh for 800x900 would be the
    // tablet's, 675 wide.
    const PixelRect p = _window->renderer().picture();
    EXPECT_EQ(p.h, 900);
    EXPECT_EQ(p.w, 506);
    EXPECT_EQ(p.x, (800 - 506) / 2);
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(_window->renderer().width(), 506);
    const Ink ink = inkOf(draw());
    EXPECT_GT(ink.height(), 0);
}

// The nearest width-to-height ratio wins: 800x1280 is 0.625, closer to the phone's 0.5625 than to
// the tablet's 0.75. Landscape windows get the tablet shape, the widest of the three.
TEST(PictureShape, AnyWindowGetsTheNearestPortraitDesignShape) {
    const PictureSize phone{1080, 1920}, longPhone{1080, 2340}, tablet{1536, 2048};
    struct Case {
        int w, h;
        PictureSize shape;
    } cases[] = {
        {540, 960, phone},      {1080, 1920, phone},    {1080, 2340, longPhone}, {1536, 2048, tablet},
        {1280, 800, tablet},    {960, 540, tablet},     {1000, 1000, tablet},    {1400, 700, tablet},
        {800, 1280, phone},     {700, 1000, tablet},    {400, 1200, longPhone},  {1080, 2200, longPhone},
    };
    for (const Case& c : cases) EXPECT_EQ(designShapeFor(c.w, c.h), c.shape) << c.w << "x" << c.h;
}

TEST(PictureShape, ThePictureIsAsLargeAsFitsAndCentred) {
    EXPECT_EQ(fitPicture(1280, 800, {1536, 2048}), (PixelRect{340, 0, 600, 800}));
    EXPECT_EQ(fitPicture(540, 960, {1080, 1920}), (PixelRect{0, 0, 540, 960}));
    EXPECT_EQ(fitPicture(800, 1280, {1080, 1920}), (PixelRect{40, 0, 720, 1280}));
    // Here the width is the limit, so the bars lie above and below: (4000 - 2340) / 2 = 830.
    EXPECT_EQ(fitPicture(1080, 4000, {1080, 2340}), (PixelRect{0, 830, 1080, 2340}));
}

TEST(WindowPictureShape, ALandscapeWindowDrawsATabletPictureAndKeepsItWhenResized) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        // The inner block destroys the window before the video subsystem is quit.
        AppWindow window("test", 640, 400);
        PixelRect p = window.renderer().picture();
        EXPECT_EQ(p, (PixelRect{170, 0, 300, 400}));
        // Made portrait later, the window keeps the shape it started with.
        SDL_SetWindowSize(window.sdlWindow(), 540, 960);
        window.pumpEvents();
        p = window.renderer().picture();
        EXPECT_EQ(p.w, 540);
        // 540 wide at 3:4 gives 720; the phone shape would have filled all 960.
        EXPECT_EQ(p.h, 720);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(HeadlessFrame, AFramedPictureIsWrittenCentredBetweenBars) {
    HeadlessRenderer r(30, 40);
    r.clear(Color::white());
    r.frameIn(100, 40, Color::black());
    const auto file = std::filesystem::temp_directory_path() / "sumlace-framed-picture.png";
    ASSERT_TRUE(r.savePng(file));
    SDL_Surface* s = IMG_Load(file.string().c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 100);
    EXPECT_EQ(s->h, 40);
    // Converted so that red is the first of four bytes per pixel, whatever format the file was
    // loaded in.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    auto red = [&](int x, int y) { return static_cast<const uint8_t*>(rgba->pixels)[y * rgba->pitch + x * 4]; };
    // The bars are (100 - 30) / 2 = 35 wide, so the picture covers columns 35 to 64; both sides of
    // each edge are probed.
    EXPECT_EQ(red(34, 20), 0);   // bar
    EXPECT_EQ(red(35, 20), 255); // picture
    EXPECT_EQ(red(64, 20), 255);
    EXPECT_EQ(red(65, 20), 0);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);
    std::filesystem::remove(file);
}

} // namespace
