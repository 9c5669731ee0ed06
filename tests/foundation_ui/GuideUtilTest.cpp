/*
 * Tests the stored state of guide steps and the geometry of the guide holes, with no scene or
 * screen. A finished step is read back both through GuideUtil and straight from LocalStorage,
 * which pins the stored key and value. The hole tests turn a world centre and size into corners,
 * then pass them with a world-to-canvas function to the radius, half extent and hit functions.
 */
#include <gtest/gtest.h>

#include "foundation/core/LocalStorage.h"
#include "foundation/ui/guide/GuideHoleMath.h"
#include "foundation/ui/guide/GuideUtil.h"
#include "platform/store/SettingsStore.h"

using namespace sl;

TEST(GuideUtilTest, StepsAreUndoneOnAFreshInstallAndStayDone) {
    // Opened before the first query, since the undone checks count on a store without earlier
    // steps.
    SettingsStore::instance().openMemory();
    EXPECT_FALSE(GuideUtil::IsGuideFinished(GuideStep::GuideStart));
    EXPECT_FALSE(GuideUtil::IsGuideFinished(GuideStep::GuideEndless));
    GuideUtil::SetGuideFinished(GuideStep::GuideEndless);
    EXPECT_TRUE(GuideUtil::IsGuideFinished(GuideStep::GuideEndless));
    EXPECT_FALSE(GuideUtil::IsGuideFinished(GuideStep::GuideStart)) << "steps are stored apart";
    // The stored form other code (and older saves) reads.
    EXPECT_EQ(LocalStorage::GetInt("guide_GuideEndless"), 1);
    // Asking about a step must not write it, so the unfinished one has no key at all.
    EXPECT_FALSE(LocalStorage::HasKey("guide_GuideStart"));
    // Finishing a step twice is allowed and leaves it finished.
    GuideUtil::SetGuideFinished(GuideStep::GuideEndless);
    EXPECT_TRUE(GuideUtil::IsGuideFinished(GuideStep::GuideEndless));
}

namespace {
// World units are canvas units / 100.
Vec2 toCanvas(Vec3 w) { return {w.x * 100, w.y * 100}; }
} // namespace

TEST(GuideHoleMathTest, CircleOverAHundredSquareTouchesItsCorners) {
    // A 100 x 100 canvas-unit target at canvas (200, -300).
    const auto c = guide::rectCorners({2.f, -3.f}, 1.f, 1.f);
    // Half the diagonal of the 100 square: the root of 50 * 50 + 50 * 50 is about 70.71.
    const float r = guide::circleRadius(c, toCanvas);
    EXPECT_NEAR(r, 70.71f, 0.01f);
    EXPECT_NEAR(r + guide::RADIUS_COMPENSATE, 75.71f, 0.01f);
    const Vec3 mid = guide::centerWorld(c);
    EXPECT_NEAR(mid.x, 2.f, 1e-5f);
    EXPECT_NEAR(mid.y, -3.f, 1e-5f);
}

TEST(GuideHoleMathTest, RectangleHalfExtentsFollowWidthAndHeight) {
    // 3 x 1.2 world units are 300 x 120 canvas units, so the halves are 150 and 60.
    const auto c = guide::rectCorners({0.f, 0.f}, 3.f, 1.2f);
    const Vec2 h = guide::rectHalfExtents(c, toCanvas);
    EXPECT_NEAR(h.x, 150.f, 1e-3f);
    EXPECT_NEAR(h.y, 60.f, 1e-3f);
}

TEST(GuideHoleMathTest, InsideIsStrict) {
    const auto c = guide::rectCorners({0.f, 0.f}, 1.f, 1.f); // canvas -50..50
    struct Case {
        Vec2 p;
        bool inside;
    };
    // A point on an edge, at exactly 50 or -50 on one axis, is outside, while 49.9 is still
    // inside.
    for (const Case& k : {Case{{0, 0}, true}, Case{{49.9f, -49.9f}, true}, Case{{50, 0}, false},
                          Case{{-50, 0}, false}, Case{{0, 50}, false}, Case{{0, -50}, false}, Case{{80, 80}, false}})
        EXPECT_EQ(guide::insideStrict(k.p, c, toCanvas), k.inside) << k.p.x << "," << k.p.y;
}
