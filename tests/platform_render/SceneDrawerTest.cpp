// The scene walk: sibling order, inactive nodes, canvas-group alpha, RectMask and scroll-view
// clipping, looks, missing sprites, text alignment and particles, on a 960-wide output where one
// canvas unit is one pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "BoardFixture.h"
#include "testkit/RenderTestEnv.h"
#include "platform/core/Log.h"
#include "platform/render/Particles.h"
#include "platform/render/SceneDrawer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollView.h"

using namespace sl;
using namespace sl::test;

namespace {

// Alpha is not compared. The default allows four steps of 255 for rounding; the text tests pass a
// wider one for blended edges.
bool near(Color a, Color b, float tol = 4 / 255.f) {
    return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol;
}

const Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kBlack{0, 0, 0, 1};

// One canvas on a headless output, with its origin in the middle and y upwards. `drawer` is built
// from `r`, so `r` has to stay declared before it.
struct World {
    Scene scene;
    Node* canvas;
    HeadlessRenderer r{960, 400};
    SceneDrawer drawer{r, sharedText()};
    CanvasView view = CanvasView::forPixels(960, 400);
    PixelBuffer px;
    World() {
        registerCommonAtlas();
        canvas = scene.createRoot("Canvas");
        canvas->addComponent<Canvas>()->fitScreen(960, 400);
    }
    // Has no sprite, so it shows as a plain rectangle of its colour. The image is returned, and
    // its node is reached through `node()`.
    Image* box(Node* parent, Vec2 pos, Vec2 size, Color c) {
        Node* n = addNode(parent, "Box", pos, size);
        auto* img = n->addComponent<Image>();
        img->setColor(c);
        return img;
    }
    // The pixels are a copy taken here: after changing the scene, call this again or `at` still
    // answers from the old frame.
    void draw() {
        drawer.draw(scene, kBlack);
        px = r.readPixels();
    }
    // Takes canvas units: (0, 0) is the pixel (480, 200), and (-300, 0) is (180, 200).
    Color at(float x, float y) const {
        const Vec2 p = view.toPixel({x, y});
        return px.at(static_cast<int>(p.x), static_cast<int>(p.y));
    }
};

} // namespace

TEST(SceneDrawer, LaterSiblingsDrawOnTopAndInactiveNodesAreSkipped) {
    World w;
    // Red covers x from -100 to 100 and blue from -50 to 150, so -80 is red alone and 20 lies in
    // the overlap.
    w.box(w.canvas, {0, 0}, {200, 200}, kRed);
    w.box(w.canvas, {50, 0}, {200, 200}, kBlue);
    Image* hidden = w.box(w.canvas, {-300, 0}, {100, 100}, Color::white());
    // Two ways of hiding are tried, the whole node here and only the component below. Both boxes
    // are white on black, so either would show at its probe.
    hidden->node()->setActive(false);
    Image* disabled = w.box(w.canvas, {300, 0}, {100, 100}, Color::white());
    disabled->setEnabled(false);
    w.draw();
    EXPECT_TRUE(near(w.at(-80, 0), kRed));
    EXPECT_TRUE(near(w.at(20, 0), kBlue));
    EXPECT_TRUE(near(w.at(-300, 0), kBlack));
    EXPECT_TRUE(near(w.at(300, 0), kBlack));
    // Reordering the siblings reorders the drawing.
    w.canvas->child(0)->setAsLastSibling();
    w.draw();
    EXPECT_TRUE(near(w.at(20, 0), kRed));
}

TEST(SceneDrawer, NodeTransformsCompose) {
    World w;
    Node* parent = addNode(w.canvas, "Parent", {200, 0}, {10, 10});
    parent->setLocalScale({2, 2, 1});
    parent->setLocalEulerZ(90);
    w.box(parent, {50, 0}, {20, 10}, kRed); // 50 along the parent's x: rotated up and doubled
    w.draw();
    // The child's 50 is doubled to 100 and turned from x to y, which puts its centre 100 above the
    // parent.
    EXPECT_TRUE(near(w.at(200, 100), kRed));
    // Half of the height is 20, so 18 is just inside.
    EXPECT_TRUE(near(w.at(200, 100 + 18), kRed));  // 20 wide becomes 40 high
    // Half of the width is 10, so 15 is outside; without the rotation the box would reach 20 to
    // the side and cover it.
    EXPECT_TRUE(near(w.at(200 + 15, 100), kBlack)); // 10 high becomes 20 wide
    // Where the box would be if it were scaled but not rotated: 200 + 50 * 2.
    EXPECT_TRUE(near(w.at(300, 0), kBlack));
}

TEST(SceneDrawer, CanvasGroupAlphaMultipliesAndCanBeIgnored) {
    World w;
    Node* outer = addNode(w.canvas, "Outer", {0, 0}, {960, 400});
    outer->addComponent<CanvasGroup>()->setAlpha(0.5f);
    Node* inner = addNode(outer, "Inner", {0, 0}, {960, 400});
    inner->addComponent<CanvasGroup>()->setAlpha(0.5f);
    w.box(inner, {-200, 0}, {100, 100}, Color::white());
    Node* free = addNode(outer, "Free", {0, 0}, {960, 400});
    auto* g = free->addComponent<CanvasGroup>();
    g->setAlpha(0.5f);
    // Leaves only the group's own 0.5; with the outer group counted it would be 0.25, as in the
    // branch above.
    g->setIgnoreParentGroups(true);
    w.box(free, {200, 0}, {100, 100}, Color::white());
    Node* gone = addNode(w.canvas, "Gone", {0, 150}, {100, 50});
    gone->addComponent<CanvasGroup>()->setAlpha(0);
    w.box(gone, {0, 0}, {100, 50}, Color::white());
    w.draw();
    // White over black makes the red channel equal to the alpha: 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(w.at(-200, 0).r, 0.25f, 3 / 255.f);
    EXPECT_NEAR(w.at(200, 0).r, 0.5f, 3 / 255.f);
    EXPECT_TRUE(near(w.at(0, 150), kBlack));
}

TEST(SceneDrawer, RectMaskAndScrollViewClipTheirChildren) {
    World w;
    Node* masked = addNode(w.canvas, "Masked", {-250, 0}, {100, 100});
    masked->addComponent<RectMask>();
    // Three times as wide as the mask, so it would reach from -400 to -100 if nothing clipped it
    // to -300 to -200.
    w.box(masked, {0, 0}, {300, 300}, kRed);
    // A scroll view whose viewport is a child node: only the viewport's children are clipped.
    Node* scroll = addNode(w.canvas, "Scroll", {250, 0}, {300, 300});
    auto* sv = scroll->addComponent<ScrollView>();
    Node* viewport = addNode(scroll, "Viewport", {0, 0}, {100, 100});
    sv->setViewport(viewport);
    Node* content = addNode(viewport, "Content", {0, 0}, {300, 300});
    sv->setContent(content);
    w.box(content, {0, 0}, {300, 300}, kBlue);
    w.draw();
    EXPECT_TRUE(near(w.at(-250, 0), kRed));
    EXPECT_TRUE(near(w.at(-250 + 45, 45), kRed));
    // 70 from the centre is past the mask's half width of 50 but inside the box's 150, so only
    // clipping can make it black.
    EXPECT_TRUE(near(w.at(-250 + 70, 0), kBlack));
    EXPECT_TRUE(near(w.at(250, 0), kBlue));
    // This point is still inside the scroll node's own 300x300, so the clip has to come from the
    // viewport's rectangle.
    EXPECT_TRUE(near(w.at(250 + 70, 0), kBlack));
    // Without clipping the content spills out.
    sv->clipping = false;
    w.draw();
    // The same point that was black before, which shows that the content had been there all along.
    EXPECT_TRUE(near(w.at(250 + 70, 0), kBlue));
}

TEST(SceneDrawer, SpriteImagesTakeTheirLooksAndMissingSpritesLogOnce) {
    World w;
    Image* plain = addImage(w.canvas, "Plain", {-300, 0}, {100, 100}, "white", Color(1, 0.5f, 0, 1), Image::Type::Simple);
    Image* grey = addImage(w.canvas, "Grey", {-100, 0}, {100, 100}, "white", Color::white(), Image::Type::Simple);
    // Replaces the sprite given above before anything is drawn, so the effect works on a coloured
    // picture; white would look the same in grey.
    grey->setSprite("common_atlas", "cell_blank");
    grey->setEffect(Image::Effect::Grey);
    Image* single = addImage(w.canvas, "Single", {100, 0}, {100, 100}, "cell_blank", kRed, Image::Type::Simple);
    // The material name alone picks the look here. Merely multiplying the light blue by red would
    // give a darker red and fail the probe.
    single->ownMaterial("Custom/UISingleColor");
    Image* lost = addImage(w.canvas, "Lost", {300, 0}, {100, 100}, "no_such_sprite", Color::white());
    LogCapture log;
    w.draw();
    // The second frame meets the missing sprite again, and the log must still hold one line for
    // it.
    w.draw();
    EXPECT_TRUE(near(w.at(-300, 0), Color(1, 0.5f, 0, 1)));
    const Color g = w.at(-100, 0); // the blank's light blue, in grey
    EXPECT_NEAR(g.r, g.b, 2 / 255.f);
    EXPECT_GT(g.r, 0.8f);
    EXPECT_TRUE(near(w.at(100, 0), kRed)); // every visible pixel takes the tint
    // A missing sprite draws nothing, not a white rectangle in its place.
    EXPECT_TRUE(near(w.at(300, 0), kBlack));
    EXPECT_EQ(log.count("missing sprite common_atlas/no_such_sprite"), 1);
    EXPECT_EQ(plain->nativeSize(), Vec2(16, 16)); // filled in from the atlas
    (void)lost;
}

TEST(SceneDrawer, TextFollowsItsAlignment) {
    World w;
    sharedText().installMeasureHook();
    struct Case {
        Text::Align align;
        float inkX, emptyX;
    } cases[] = {{Text::Align::MiddleLeft, -440, 400}, {Text::Align::MiddleCenter, 0, -400},
                 {Text::Align::MiddleRight, 440, -400}};
    for (const Case& c : cases) {
        // A world for each alignment, so no ink of an earlier case is left in the picture.
        World v;
        // The box runs from -450 to 450, so the probes at -440 and 440 sit just inside its ends.
        Text* t = addText(v.canvas, "Label", {0, 0}, {900, 100}, "MMMM", 60, Color::white());
        t->setAlignment(c.align);
        v.draw();
        int inkNear = 0, inkFar = 0;
        for (int dy = -20; dy <= 20; dy += 2)
            for (int dx = -20; dx <= 20; dx += 2) {
                // Each patch is 21 by 21 samples, two units apart. The patch must hit some
                // strokes, not be filled, so more than 10 of the 441 is enough.
                inkNear += v.at(c.inkX + dx, static_cast<float>(dy)).r > 0.5f;
                inkFar += v.at(c.emptyX + dx, static_cast<float>(dy)).r > 0.5f;
            }
        EXPECT_GT(inkNear, 10) << static_cast<int>(c.align);
        EXPECT_EQ(inkFar, 0) << static_cast<int>(c.align);
    }
}

// A renderer that samples the nearest texel drops a column of a glyph when a line's quad is a
// little narrower than its texture, or one that starts half-way into a pixel; at scales whose
// font pixel size is not whole and at positions off the pixel grid, line textures must still land
// one texel per pixel, on whole pixels.
TEST(SceneDrawer, LineTexturesAreDrawnOneTexelPerPixelOnWholePixels) {
    // Notes the bounds of each textured draw and passes everything on, so the drawer works as it
    // would on the plain renderer.
    struct Recording : HeadlessRenderer {
        using HeadlessRenderer::HeadlessRenderer;
        struct Quad {
            int texW, texH;
            float x, y, w, h;
        };
        std::vector<Quad> quads;
        void drawTriangles(const Texture* t, const Vertex* v, int count, const int* idx, int n) override {
            // Untextured draws and those with fewer than six vertices are not noted, which keeps
            // fills out of the count checked below.
            if (t && count >= 6) {
                float x0 = v[0].pos.x, x1 = x0, y0 = v[0].pos.y, y1 = y0;
                for (int i = 0; i < count; ++i) {
                    x0 = std::min(x0, v[i].pos.x), x1 = std::max(x1, v[i].pos.x);
                    y0 = std::min(y0, v[i].pos.y), y1 = std::max(y1, v[i].pos.y);
                }
                quads.push_back({t->width(), t->height(), x0, y0, x1 - x0, y1 - y0});
            }
            HeadlessRenderer::drawTriangles(t, v, count, idx, n);
        }
    };
    // The font size of 33 becomes 24.09 and 45.21 at the two odd scales, neither a whole number of
    // pixels.
    for (float scale : {1.f, 0.73f, 1.37f})
        for (Vec2 at : {Vec2{0, 0}, Vec2{10.5f, -7.5f}, Vec2{0.25f, 3.7f}}) {
            Scene scene;
            Node* canvas = scene.createRoot("Canvas");
            canvas->addComponent<Canvas>()->fitScreen(960, 400);
            Recording r(960, 400);
            SceneDrawer drawer(r, sharedText());
            // The odd box size matters too: half of 301 is 150.5, so even at (0, 0) the box's
            // edges fall half-way into a pixel.
            Text* t = addText(canvas, "Label", at, {301, 101}, "18", 33, Color::white());
            t->node()->setLocalScale({scale, scale, 1});
            drawer.draw(scene, kBlack);
            // One short line without outline or shadow is one quad. It must stop the test on
            // failure, since the first quad is read next.
            ASSERT_EQ(r.quads.size(), 1u) << scale;
            const auto& q = r.quads[0];
            EXPECT_NEAR(q.w, q.texW, 0.01f) << scale;
            EXPECT_NEAR(q.h, q.texH, 0.01f) << scale;
            EXPECT_NEAR(q.x, std::round(q.x), 0.01f) << scale << " at " << at.x << "," << at.y;
            EXPECT_NEAR(q.y, std::round(q.y), 0.01f) << scale << " at " << at.x << "," << at.y;
        }
}

TEST(SceneDrawer, TextOutlineAndShadowDrawAroundTheGlyphs) {
    World w;
    Text* t = addText(w.canvas, "Label", {0, 0}, {900, 200}, "I", 160, Color::white());
    t->setOutline(true, kRed, {4, -4});
    w.draw();
    // The stem is white; just beside it the red outline shows.
    int white = 0, red = 0;
    // Scans one row through the middle of the letter, 121 pixels, adding one for each pixel that
    // matches.
    for (int x = -60; x <= 60; ++x) {
        const Color c = w.at(static_cast<float>(x), 0);
        white += near(c, Color::white(), 30 / 255.f);
        red += near(c, kRed, 60 / 255.f);
    }
    EXPECT_GT(white, 5);
    // Red is counted on both sides of the stem together.
    EXPECT_GE(red, 4);
}

TEST(SceneDrawer, ParticlesDrawWhereTheEmitterIs) {
    World w;
    Node* fx = addNode(w.canvas, "Fx", {200, 0}, {0, 0});
    // With no speed and a constant size of 30, all the particles stay stacked on the emitter and
    // reach 15 to each side, so the probe at 25 is clear of them.
    auto def = ParticleDef::fromJson(Json::parse(R"({"bursts": [{"time": 0, "count": 5}], "lifetime": 5, "speed": 0,
        "sizeOverLife": [[0, 30]], "colorOverLife": [[0, "#00FF00FF"]]})"));
    ASSERT_TRUE(def);
    auto* e = fx->addComponent<ParticleEmitter>(*def);
    // Steps just past time 0, where the burst is due; 0.01 of a lifetime of 5 leaves all five
    // alive for the count.
    e->advance(0.01f);
    w.draw();
    EXPECT_TRUE(near(w.at(200, 0), Color(0, 1, 0, 1)));
    EXPECT_TRUE(near(w.at(200 + 25, 0), kBlack));
    EXPECT_EQ(w.drawer.stats().particles, 5);
}

TEST(SceneDrawer, NodesOutsideACanvasAreNotDrawn) {
    World w;
    Node* loose = w.scene.createRoot("Loose");
    // Far larger than the 960x400 output, so it would cover the middle if it were drawn at all.
    // This root has no `Canvas` component.
    loose->setSizeDelta({5000, 5000});
    loose->addComponent<Image>()->setColor(Color::white());
    w.draw();
    EXPECT_TRUE(near(w.at(0, 0), kBlack));
}
