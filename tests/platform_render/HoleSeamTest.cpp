// The guide hole material at full-screen size: the dimmed area around a circle or rectangle
// hole must be one even shade up to every screen edge, with no line along the hole's edges.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Painter.h"

using namespace sl;

TEST(GuideHole, DimmingIsSeamlessAroundTheHoleAndToTheScreenEdges) {
    struct Case {
        const char* name;
        HoleShape hole;
    };
    // Centres and sizes that put the hole's edges on fractions of a pixel.
    const Case cases[] = {
        {"circle", {HoleShape::Kind::Circle, {62.3f, -126.7f}, 73.4f, 0, 0}},
        {"rectangle", {HoleShape::Kind::Rectangle, {-41.7f, 33.1f}, 0, 97.3f, 55.6f}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        HeadlessRenderer r(1080, 1920);
        r.clear(Color::white());
        const CanvasView view = CanvasView::forPixels(1080, 1920);
        Painter p(r, view);
        p.drawHole({-480, -view.unitsHigh / 2, 960, view.unitsHigh}, {}, Color(0, 0, 0, 0.5f), k.hole);
        const PixelBuffer px = r.readPixels();
        const Color dim = px.at(0, 0);
        ASSERT_NEAR(dim.r, 0.5f, 3 / 255.f);
        int wrong = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < px.height; ++y)
            for (int x = 0; x < px.width; ++x) {
                const Color c = px.at(x, y);
                const Vec2 q = view.toCanvas({x + 0.5f, y + 0.5f});
                const float dx = q.x - k.hole.center.x, dy = q.y - k.hole.center.y;
                // Pixels right at the hole's outline may go either way.
                bool inside, onEdge;
                if (k.hole.kind == HoleShape::Kind::Circle) {
                    const float d = std::sqrt(dx * dx + dy * dy);
                    inside = d < k.hole.slider;
                    onEdge = std::fabs(d - k.hole.slider) < 1.5f;
                } else {
                    const float ex = std::fabs(dx) - k.hole.sliderX, ey = std::fabs(dy) - k.hole.sliderY;
                    inside = ex < 0 && ey < 0;
                    onEdge = std::fabs(std::max(ex, ey)) < 1.5f;
                }
                if (onEdge) continue;
                const float want = inside ? 1.f : dim.r;
                if (std::fabs(c.r - want) > 3 / 255.f) {
                    if (!wrong++) firstX = x, firstY = y;
                }
            }
        EXPECT_EQ(wrong, 0) << "first wrong pixel " << firstX << "," << firstY;
    }
}
