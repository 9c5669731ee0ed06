/*
 * Checks the components that fit a scene to the screen and those that add small effects to a node,
 * by building a harness of a given size, attaching the component and reading the node back. Screen
 * size and safe area come from DeviceInfo overrides, which are set before the component is added.
 * Some components act as soon as they are added or called, others need a frame or some harness
 * time first, so the calls between setup and check matter. Fields such as a delay or direction are
 * filled in before the component first runs.
 */
#include <gtest/gtest.h>

#include "foundation/core/DeviceHelper.h"
#include "foundation/look/ScreenFit.h"
#include "foundation/look/UnderLineText.h"
#include "foundation/look/ViewEffects.h"
#include "platform/device/DeviceInfo.h"
#include "platform/ui/Button.h"
#include "testkit/EngineHarness.h"

namespace sl {
namespace {

class Fit : public ::testing::Test {
protected:
    // The helper keeps its answers for its life: each case gets a fresh scene and helper.
    void screen(int w, int h) {
        // Replacing the harness drops the earlier one with its scene, so node pointers from before
        // the call must not be used after it.
        harness = std::make_unique<test::EngineHarness>(w, h);
        DeviceInfo::overrideScreen(w, h);
    }
    std::unique_ptr<test::EngineHarness> harness;
};

TEST_F(Fit, CameraFitByScreenShape) {
    struct Case {
        int w, h;
        float size, ratio, viewportY;
    };
    // In each row the ratio is 8.52 divided by the size: 8.52 / 8.5333 = 0.99844. In the last row
    // the screen is 2340 / 1080 = 2.16667 high for its width and the limit is 2436 / 1125 =
    // 2.16533, so 0.000615 of the height is left over, and half of that, 0.000308, lies below the
    // viewport.
    const Case cases[] = {
        {1080, 1920, 8.5333f, 0.99844f, 0},   // a little narrower than the design
        {1536, 2048, 8.52f, 1.f, 0},          // wider: left alone
        {1080, 2340, 10.3941f, 0.81970f, 0.000308f}, // beyond 2436:1125: letterboxed
    };
    for (const auto& c : cases) {
        ScreenCamera cam;
        float ratio = 1;
        // The fit works from the size passed in and writes to its two output arguments, so this
        // case needs no harness.
        CameraAdapter::fit(c.w, c.h, cam, ratio);
        EXPECT_NEAR(cam.orthographicSize, c.size, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(ratio, c.ratio, 1e-4) << c.w << "x" << c.h;
        EXPECT_NEAR(cam.viewport.y, c.viewportY, 1e-5) << c.w << "x" << c.h;
    }
}

TEST_F(Fit, AdaptersWhenCreated) {
    screen(1080, 2340);
    Node* cam = Node::create("Main Camera", harness->canvas());
    // The adapter has to bring its own ScreenCamera, as the test adds none.
    cam->addComponent<MainCameraAdapter>();
    ASSERT_TRUE(cam->getComponent<ScreenCamera>());
    // 10.4 and not the 10.3941 of the table above for the same screen: this adapter does not stop
    // at the 2436:1125 limit.
    EXPECT_NEAR(cam->getComponent<ScreenCamera>()->orthographicSize, 10.4f, 1e-4);

    Node* c2 = Node::create("UICamera", harness->canvas());
    auto* ca = c2->addComponent<CameraAdapter>();
    EXPECT_NEAR(ca->GetScaleRatio(), 0.8197f, 1e-3);
}

TEST_F(Fit, SafeAreaAdapterByDirection) {
    ScreenInfo s;
    s.width = 1080;
    s.height = 2340;
    // The area starts 60 pixels from the bottom and is 2160 high, which leaves 2340 - 60 - 2160 =
    // 120 pixels at the top.
    s.safeArea = Rect(0, 60, 1080, 2160);
    harness = std::make_unique<test::EngineHarness>(1080, 2340);
    DeviceInfo::overrideScreen(s);
    // Screen pixels per canvas unit, about 1.373. Direction 1 moves down by the top inset, 120 /
    // 1.373 = 87.4 units; direction -1 moves up by the bottom one, 43.7 units; 0 stays put.
    const float a = 2340.f / 1704.f;
    struct Case {
        int direction;
        float dy;
    };
    for (const Case c : {Case{1, -120.f / a}, Case{-1, 60.f / a}, Case{0, 0.f}}) {
        // Made off the canvas so that the direction is set before the adapter acts on it.
        auto n = Node::create("Bar");
        n->setLocalPosition(Vec3(0, 100, 0));
        n->addComponent<SafeAreaAdapter>()->direction = c.direction;
        Node* placed = harness->canvas()->addChild(n); // created when it goes live
        EXPECT_NEAR(placed->localPosition().y, 100 + c.dy, 1e-3) << c.direction;
    }
}

TEST_F(Fit, PadAdapterScalesOnlyOnATablet) {
    for (auto [w, h, scale] : {std::tuple{1536, 2048, 0.77f}, std::tuple{1080, 1920, 1.f}}) {
        screen(w, h);
        Node* n = Node::create("Content", harness->canvas());
        n->addComponent<PadAdapter>();
        harness->frame();
        EXPECT_FLOAT_EQ(n->localScale().x, scale) << w << "x" << h;
        EXPECT_FLOAT_EQ(n->localScale().z, 1.f);
        // The helper remembers its answer, so without this the second size would be judged by the
        // tablet answer of the first.
        DeviceHelper::DestroySelf();
    }
}

TEST_F(Fit, RotateEffectTurnsClockwiseWhileEnabled) {
    screen(1080, 1920);
    Node* n = Node::create("Shine", harness->canvas());
    auto* r = n->addComponent<RotateEffect>();
    r->rotateTime = 4; // 90 degrees a second
    // A frame of no length lets the component start without turning, so the angle below comes only
    // from the ten timed frames.
    harness->frame(0.f);
    harness->frames(10, 0.05f);
    // Ten frames of 0.05 s make half a second, and 90 degrees a second gives 45; clockwise is
    // negative.
    EXPECT_NEAR(n->localEulerZ(), -45.f, 0.01f);
    r->setEnabled(false);
    harness->frames(10, 0.05f);
    EXPECT_NEAR(n->localEulerZ(), -45.f, 0.01f);
}

TEST_F(Fit, DelayHidesItsNodeForAWhile) {
    screen(1080, 1920);
    Node* n = Node::create("Late", harness->canvas());
    Node* child = Node::create("Child", n);
    n->addComponent<Delay>()->delayTime = 0.5f;
    harness->frame();
    EXPECT_FALSE(n->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    // The wait must go on although the component's own node is inactive, otherwise nothing would
    // switch it back on.
    harness->advanceSeconds(0.6f);
    EXPECT_TRUE(n->activeSelf());
}

TEST_F(Fit, AnimatorDelayHoldsTheAnimatorEachTimeItIsEnabled) {
    screen(1080, 1920);
    Node* n = Node::create("Anim", harness->canvas());
    auto* anim = n->addComponent<Animator>();
    // The node is switched off first so that the delay's fields are set before it is first enabled
    // in the loop.
    n->setActive(false);
    auto* d = n->addComponent<AnimatorDelay>();
    d->animator = anim;
    d->delay = 0.3f;
    // The second round shows that the hold is applied again on every enable and not only once.
    for (int round = 0; round < 2; ++round) {
        n->setActive(true);
        EXPECT_FALSE(anim->enabled()) << round;
        harness->advanceSeconds(0.35f);
        EXPECT_TRUE(anim->enabled()) << round;
        n->setActive(false);
    }
}

TEST_F(Fit, CustomImageSetsTheHue) {
    screen(1080, 1920);
    Node* n = Node::create("Img", harness->canvas());
    auto* img = n->addComponent<Image>();
    n->addComponent<CustomImage>()->setHue(0.25f);
    ASSERT_TRUE(img->material());
    EXPECT_FLOAT_EQ(img->material()->getFloat("_Hue"), 0.25f);
    EXPECT_EQ(img->effect(), Image::Effect::Hue);
}

TEST(UnderLine, RepeatCountRoundsHalfToEven) {
    EXPECT_EQ(UnderLineText::repeatCount(100, 20), 5);
    // A tie goes to the even neighbour, so 2.5 goes down to 2 while 3.5 goes up to 4.
    EXPECT_EQ(UnderLineText::repeatCount(50, 20), 2);  // 2.5
    EXPECT_EQ(UnderLineText::repeatCount(70, 20), 4);  // 3.5
    // A character of no width gives no repeats instead of a division by zero.
    EXPECT_EQ(UnderLineText::repeatCount(10, 0), 0);
}

TEST_F(Fit, UnderLineCoversTheLabelAndMakesALink) {
    screen(1080, 1920);
    Node* n = Node::create("Privacy", harness->canvas());
    auto* label = n->addComponent<Text>();
    label->setText("Terms"); // five characters: about five underscores wide
    auto* u = n->addComponent<UnderLineText>();
    u->linkText = label;
    int clicks = 0;
    u->CreateLink(label, [&] { ++clicks; });
    Node* line = n->find("Underline");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->getComponent<Text>()->text(), "_____");
    EXPECT_EQ(line->anchorMin(), Vec2(0, 0));
    EXPECT_EQ(line->anchorMax(), Vec2(1, 1));
    // The line carries an UnderLineText of its own; with autoLink left on it would go on to
    // underline itself.
    EXPECT_FALSE(line->getComponent<UnderLineText>()->autoLink);
    ASSERT_TRUE(n->getComponent<Button>());
    n->getComponent<Button>()->click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(Fit, AutoLinkUnderlinesOnceWithTheCentreLine) {
    screen(1080, 1920);
    auto n = Node::create("Link");
    auto* label = n->addComponent<Text>();
    label->setText("Ab");
    auto* u = n->addComponent<UnderLineText>();
    u->linkText = label;
    u->underLineType = UnderLineType::Center;
    u->autoLink = true;
    Node* placed = harness->canvas()->addChild(n);
    // Several frames, so that an underline added again on each frame would show up.
    harness->frames(3);
    ASSERT_TRUE(placed->find("Underline"));
    EXPECT_EQ(placed->find("Underline")->getComponent<Text>()->text(), "--");
    EXPECT_FALSE(placed->find("Underline/Underline")) << "the copy does not underline itself";
}

} // namespace
} // namespace sl
