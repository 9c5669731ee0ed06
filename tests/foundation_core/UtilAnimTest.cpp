/*
 * Steps the pop-up and closing animations with fixed 0.05 s frames and reads the node's scale at
 * chosen times.
 */
#include <gtest/gtest.h>

#include "foundation/core/Util.h"
#include "platform/anim/Tweens.h"
#include "platform_anim/AnimFrame.h"

using namespace sl;

using UtilAnimTest = sl::test::AnimFrameTest;

TEST_F(UtilAnimTest, PopupAnimPopsInThroughItsThreeSteps) {
    Node* tip = root("Tip");
    Util::popupAnim(tip);
    // The small start scale is set by the call itself, before a frame has run.
    EXPECT_EQ(tip->localScale(), Vec3(0.01f, 0.01f, 1));
    // Sample at the ends of the steps: 0.35 s, 0.45 s, 0.55 s.
    frames(7, 0.05f);
    EXPECT_NEAR(tip->localScale().x, 1.1f, 1e-4f);
    frames(2, 0.05f);
    EXPECT_NEAR(tip->localScale().x, 0.95f, 1e-4f);
    frames(2, 0.05f);
    EXPECT_EQ(tip->localScale(), Vec3(1, 1, 1));
    EXPECT_FALSE(Tweens::isTweening(tip));
    Util::popupAnim(nullptr); // nothing
}

TEST_F(UtilAnimTest, CloseAnimShrinksThenCallsBackUnlessTheTargetDies) {
    Node* a = root("A");
    int calls = 0;
    Util::closeAnim(a, [&] { ++calls; });
    frames(6, 0.05f);
    EXPECT_EQ(a->localScale(), Vec3(0, 0, 0));
    EXPECT_EQ(calls, 1);

    Node* b = root("B");
    Util::closeAnim(b, [&] { ++calls; });
    // B dies one frame into its animation, so the count must stay at the 1 that came from A.
    frame(0.05f);
    b->destroy();
    frames(6, 0.05f);
    EXPECT_EQ(calls, 1);
}
