// The pill button sprite drawn 9-sliced at several screen sizes, widget sizes and scales: its
// outline must be a smooth convex curve with no notch, doubled line or gap where slices meet.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "BoardFixture.h"
#include "testkit/RenderTestEnv.h"
#include "platform/render/SceneDrawer.h"

using namespace sl;
using namespace sl::test;

namespace {

struct Case {
    int width, height;
    Vec2 pos, size;
    float scale;
};

PixelBuffer drawPill(const Case& k) {
    registerCommonAtlas();
    Scene scene;
    scene.setScreenSize(k.width, k.height);
    Node* canvas = scene.createRoot("Canvas");
    canvas->addComponent<Canvas>()->fitScreen(k.width, k.height);
    Image* pill = addImage(canvas, "Pill", k.pos, k.size, "button", Color::white());
    pill->node()->setLocalScale({k.scale, k.scale, 1});
    HeadlessRenderer renderer(k.width, k.height);
    SceneDrawer drawer(renderer, sharedText());
    drawer.draw(scene, Color::black());
    return renderer.readPixels();
}

// Where the shape's edge lies along each line through a half of it, from the covered amount:
// lines run from `from` towards `centre` (one step of `step` a pixel), across `span` lines.
std::vector<float> edgeProfile(const PixelBuffer& px, bool rows, int lo, int hi, int from, int centre) {
    std::vector<float> out;
    const int dir = centre > from ? 1 : -1;
    for (int line = lo; line <= hi; ++line) {
        const auto cov = [&](int t) { return rows ? px.at(t, line).r : px.at(line, t).r; };
        if (cov(centre) < 0.99f) continue; // a line that only grazes the shape
        float covered = 0;
        for (int t = from; t != centre; t += dir) covered += cov(t);
        out.push_back(static_cast<float>(std::abs(centre - from)) - covered);
    }
    return out;
}

// The most negative second difference: a convex outline has none below zero beyond the
// rounding of anti-aliased pixels, a notch or a doubled line has one near a pixel.
float worstBend(const std::vector<float>& e) {
    float worst = 0;
    for (size_t i = 1; i + 1 < e.size(); ++i) worst = std::min(worst, e[i - 1] - 2 * e[i] + e[i + 1]);
    return worst;
}

} // namespace

TEST(SlicedPill, OutlineIsSmoothAndConvexAtEverySize) {
    const Case cases[] = {
        {1080, 1920, {0, -600}, {420, 130}, 1},      {540, 960, {0, -600}, {420, 130}, 1},
        {540, 960, {0, -600}, {420, 130}, 0.86f},    {1080, 1920, {13.3f, -200.4f}, {300, 100}, 1},
        {720, 1280, {-7.1f, 100.6f}, {260, 117}, 1}, {1536, 2048, {0, -300}, {420, 110}, 1},
        {1080, 1920, {0, 0}, {500, 150}, 0.93f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.width << "x" << k.height << " size " << k.size.x << "x" << k.size.y
                                        << " scale " << k.scale << " at " << k.pos.x << "," << k.pos.y);
        const PixelBuffer px = drawPill(k);
        const CanvasView view = CanvasView::forPixels(k.width, k.height);
        const Vec2 half = k.size * (0.5f * k.scale);
        const Vec2 tl = view.toPixel({k.pos.x - half.x, k.pos.y + half.y});
        const Vec2 br = view.toPixel({k.pos.x + half.x, k.pos.y - half.y});
        const Vec2 mid = view.toPixel(k.pos);
        const int x0 = static_cast<int>(tl.x) - 2, x1 = static_cast<int>(br.x) + 2;
        const int y0 = static_cast<int>(tl.y) - 2, y1 = static_cast<int>(br.y) + 2;
        const int cx = static_cast<int>(mid.x), cy = static_cast<int>(mid.y);
        const struct {
            const char* side;
            std::vector<float> edge;
        } sides[] = {
            {"left", edgeProfile(px, true, y0, y1, x0, cx)},  {"right", edgeProfile(px, true, y0, y1, x1, cx)},
            {"top", edgeProfile(px, false, x0, x1, y0, cy)},  {"bottom", edgeProfile(px, false, x0, x1, y1, cy)},
        };
        for (const auto& s : sides) {
            // Every line through the middle crosses the shape: no gap between slices.
            EXPECT_GT(s.edge.size(), (s.side[0] == 'l' || s.side[0] == 'r' ? br.y - tl.y : br.x - tl.x) * 0.9f) << s.side;
            EXPECT_GT(worstBend(s.edge), -0.35f) << s.side;
        }
        // The covered area is the rounded rectangle's (1-unit margin, radius 49 units).
        float area = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) area += px.at(x, y).r;
        const float u = view.pixelsPerUnit * k.scale;
        const float w = (k.size.x - 2) * u, h = (k.size.y - 2) * u, rad = 49 * u;
        const float ideal = w * h - (4 - 3.14159265f) * rad * rad;
        EXPECT_NEAR(area, ideal, ideal * 0.02f);
    }
}
