// The guide overlays over a real target in the main scene, tapped as a player would.
#include <gtest/gtest.h>

#include "testkit/ui/UiFixture.h"
#include "foundation/ui/guide/UIGuider.h"
#include "platform/core/Log.h"

using namespace sl;
using namespace sl::test;

namespace {
// Positions are written in canvas units, while rectangles given to the guider as numbers are in
// world units, 100 canvas units to one.
class GuideKit : public UiTest {
protected:
    // A 100 x 100 canvas-unit target at canvas (200, -300).
    Node* target() {
        Node* t = Node::create("Target", layer("SceneLayer"));
        t->setSizeDelta({100, 100});
        t->setAnchoredPosition({200, -300});
        return t;
    }
    // Canvas (200, -300) becomes world (2, -3), which is then projected to the screen point that
    // tapAt needs.
    Vec2 screenAtCanvas(Vec2 canvas) { return screenOf(Vec3(canvas / 100.f, 0)); }
    UIGuider& guider() { return UIGuider::Instance(); }
};
} // namespace

TEST_F(GuideKit, CircleHoleOverAHundredSquareTarget) {
    int taps = 0;
    guider().GuideCircle(target(), [&] { ++taps; }, false, false, {0, 0}, true);
    GuideMaskController* overlay = guider().GetOrCreateMaskGuide();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->node()->parent(), layer("GuideLayer"));
    CircleGuideMask* circle = overlay->circleMask.get();
    ASSERT_TRUE(circle && circle->node()->activeSelf());
    EXPECT_FALSE(overlay->rectMask->node()->activeSelf());
    // The circle passes through the corners of the target: half the diagonal of a 100 square is
    // the root of 50 * 50 + 50 * 50, about 70.71.
    EXPECT_NEAR(circle->radius(), 70.71f, 0.01f);
    Material* m = circle->material();
    ASSERT_NE(m, nullptr);
    // The material gets the radius plus a margin of 5, so 70.71 becomes 75.71.
    EXPECT_NEAR(m->getFloat("_Slider"), 75.71f, 0.01f);
    // The centre reaches the material in canvas units, the same numbers that target() sets as its
    // position.
    EXPECT_NEAR(m->getVector("_Center")[0], 200.f, 0.01f);
    EXPECT_NEAR(m->getVector("_Center")[1], -300.f, 0.01f);
    EXPECT_NEAR(circle->maskImage->color().a, 145.f / 255.f, 1e-3f) << "never transparent";
}

TEST_F(GuideKit, RectHoleTakesTapsInsideTheTargetOnly) {
    int taps = 0;
    guider().GuideRect(target(), [&] { ++taps; }, true, false, {0, 0}, true, true);
    GuideMaskController* overlay = guider().GetOrCreateMaskGuide();
    GuideArrowController* hand = guider().GetOrCreateArrowGuide();
    RectGuideMask* rect = overlay->rectMask.get();
    ASSERT_TRUE(rect && rect->node()->activeSelf());
    // Half extents are measured from the centre, so a 100 x 100 target gives 50 each way, and the
    // material gets them without the margin that the circle adds.
    EXPECT_EQ(rect->halfExtents(), Vec2(50, 50));
    EXPECT_NEAR(rect->material()->getFloat("_SliderX"), 50.f, 1e-3f);
    EXPECT_NEAR(rect->material()->getFloat("_SliderY"), 50.f, 1e-3f);
    EXPECT_EQ(rect->maskImage->color().a, 0.f) << "transparent as asked";
    EXPECT_TRUE(hand->node()->activeSelf());
    EXPECT_TRUE(hand->node()->isLastChild()) << "the pointer lies above the masks";
    EXPECT_TRUE(guider().inGuide());

    LogCapture log;
    // 80 to the right of the centre is past the half width of 50. The mask takes the tap and logs
    // it, but the callback does not run and the mask stays up.
    tapAt(screenAtCanvas({200 + 80, -300}));
    EXPECT_TRUE(log.contains("[GuideMaskBase]: clicked mask."));
    EXPECT_TRUE(log.contains("[GuideMaskBase]: clicked outside target."));
    EXPECT_EQ(taps, 0);
    EXPECT_TRUE(rect->node()->activeSelf());

    // 20 off the centre on both axes is within the 50 of the hole, so this tap counts as one on
    // the target.
    tapAt(screenAtCanvas({200 + 20, -300 - 20}));
    EXPECT_TRUE(log.contains("[GuideMaskBase]: clicked target."));
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(rect->node()->activeSelf()) << "a tap on the target ends the mask";
    EXPECT_FALSE(hand->node()->activeSelf()) << "and the hand with it";
    EXPECT_TRUE(guider().inGuide()) << "until the tutorial hides the guide";
    guider().Hide();
    EXPECT_FALSE(guider().inGuide());
}

TEST_F(GuideKit, ActionRunsOnceWithoutHandOrArrow) {
    int taps = 0;
    // The same square as target(), given as a world centre and size instead of a node: (2, -3) and
    // 1 x 1 is canvas (200, -300) and 100 x 100.
    guider().GuideRect(Vec2{2.f, -3.f}, 1.f, 1.f, [&] { ++taps; }, false, false, {0, 0}, true, 1.f, false);
    tapAt(screenAtCanvas({200, -300}));
    // The second tap lands on the same spot and must not run the callback again.
    tapAt(screenAtCanvas({200, -300}));
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(guider().GetOrCreateMaskGuide(), guider().GetOrCreateMaskGuide()) << "kept and reused";
}

TEST_F(GuideKit, TipMaskTakesATapAnywhereOnceItsGuardIsOver) {
    int taps = 0;
    guider().GuideWithTip({0.f, 0.f}, {1.2f, 1.2f}, {0.f, 3.f, 0.f}, "Tap anywhere", true, false, {0, 0},
                          [&] { ++taps; }, false, GuideMaskController::MaskType::RectHole, 1.f, true);
    GuideMaskWithTipController* tip = guider().GetOrCreateMaskGuideWithTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->tipNode->activeSelf());
    EXPECT_EQ(tip->contentLabel->text(), "Tap anywhere");
    EXPECT_EQ(tip->contentLabel->node()->offsetMin(), Vec2(140, 10)) << "room for the player icon";
    // The tap is ignored at 0.5 s and taken at 0.5 + 0.3 = 0.8 s, one on each side of the 0.7 s
    // guard.
    h().advanceSeconds(0.5f);
    // This point is far from the (0, 0) handed to the guide, so the tap that counts later shows
    // that hitting the hole is not needed.
    tapAt(screenAtCanvas({-400, -600}));
    EXPECT_EQ(taps, 0) << "guarded for 0.7 s";
    h().advanceSeconds(0.3f);
    tapAt(screenAtCanvas({-400, -600}));
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(tip->tipNode->activeSelf());
}

TEST_F(GuideKit, HandDragLoopsBetweenTwoTargets) {
    Node* from = target();
    Node* to = Node::create("To", layer("SceneLayer"));
    to->setSizeDelta({100, 100});
    // The hand travels from (200, -300) to (-200, 100), so x and y both change and a drag along
    // one axis alone would fail.
    to->setAnchoredPosition({-200, 100});
    GuideArrowController* hand = guider().GetOrCreateArrowGuide();
    ASSERT_NE(hand, nullptr);
    hand->ShowDrag(from, to, 1.f, false);
    EXPECT_TRUE(hand->isDragLooping());
    EXPECT_FALSE(hand->arrow->activeSelf());
    // Press (0.3) and move (1.0): the hand is over the second target.
    h().advanceSeconds(1.32f);
    EXPECT_NEAR(hand->handNode->localPosition().x, -200.f, 8.f);
    EXPECT_NEAR(hand->handNode->localPosition().y, 100.f, 8.f);
    // After the lift and the pause it starts again from the first.
    h().advanceSeconds(0.72f);
    EXPECT_NEAR(hand->handNode->localPosition().x, 200.f, 8.f);
}
