// Fades, tints and fills of widgets, by tween and by animator track.
#include <gtest/gtest.h>

#include "platform/anim/AnimClipLoader.h"
#include "platform/anim/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetTweens.h"
#include "testkit/EngineHarness.h"

namespace sl {
namespace {

// Frames of 0.1 s; a tween made between frames has run 0.1 s after the next one.
constexpr float kStep = 0.1f;

TEST(WidgetTweens, FadeImageTextAndGroupAtSampleTimes) {
    test::EngineHarness h;
    Node* n = Node::create("Panel", h.canvas());
    auto* group = n->addComponent<CanvasGroup>();
    auto* img = Node::create("Img", n)->addComponent<Image>();
    auto* label = Node::create("Label", n)->addComponent<Text>();
    img->setColor(Color(0.2f, 0.4f, 0.6f, 1));
    WidgetTweens::fade(group, 0.f, 0.4f).setEase(Ease::Linear);
    WidgetTweens::fade(img, 0.5f, 0.4f).setEase(Ease::Linear);
    WidgetTweens::fade(label, 0.f, 0.4f).setEase(Ease::InQuad);
    // A quarter of the 0.4 s has passed. The linear fades have covered a quarter of their way: 1
    // to 0 stands at 0.75, and 1 to 0.5 at 0.875. InQuad squares the quarter, so the label has
    // lost only 0.0625.
    h.frame(kStep); // 0.1 s in
    EXPECT_NEAR(group->alpha(), 0.75f, 1e-4f);
    EXPECT_NEAR(img->alpha(), 0.875f, 1e-4f);
    EXPECT_NEAR(label->alpha(), 1 - 0.25f * 0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(img->color().r, 0.2f) << "a fade leaves the colour alone";
    h.frames(3, kStep);
    EXPECT_EQ(group->alpha(), 0.f);
    EXPECT_FLOAT_EQ(img->alpha(), 0.5f);
    EXPECT_EQ(label->alpha(), 0.f);
    // The image's own alpha is 0.5 here, so the zero comes from the group.
    EXPECT_FLOAT_EQ(img->effectiveColor().a, 0.f) << "the group's alpha reaches its children";
}

TEST(WidgetTweens, ColourAndFillReachTheirEndsAndDirtyTheWidget) {
    test::EngineHarness h;
    auto* img = Node::create("Img", h.canvas())->addComponent<Image>();
    img->setType(Image::Type::Filled);
    img->setFillAmount(0);
    WidgetTweens::color(img, Color(1, 0, 0, 0.5f), 0.2f).setEase(Ease::Linear);
    // Read after the tween is made and before the frame, so the increase must come from the
    // tween's step.
    const auto before = img->dirtyVersion();
    h.frame(kStep);
    EXPECT_NEAR(img->color().g, 0.5f, 1e-4f);
    EXPECT_GT(img->dirtyVersion(), before) << "the back end must see the change";
    h.frame(kStep);
    EXPECT_EQ(img->color(), Color(1, 0, 0, 0.5f));

    WidgetTweens::fillAmount(img, 2.f, 0.2f); // past 1 is clamped by the image
    // Three frames outlast the 0.2 s tween, so it has reached its target of 2 when the clamp is
    // checked.
    h.frames(3, kStep);
    EXPECT_EQ(img->fillAmount(), 1.f);
}

TEST(WidgetTweens, DestroyedOrKilledWidgetStopsSilently) {
    test::EngineHarness h;
    Node* n = Node::create("Img", h.canvas());
    auto* img = n->addComponent<Image>();
    auto* other = Node::create("Other", h.canvas())->addComponent<Image>();
    int completed = 0;
    WidgetTweens::fade(img, 0.f, 0.3f).onComplete([&] { ++completed; });
    WidgetTweens::fade(other, 0.f, 0.3f);
    // Two frames take the fades to 0.2 s of 0.3 s, so the node is destroyed in mid-fade. The five
    // frames that follow would complete a tween that had survived.
    h.frames(2, kStep);
    n->destroy();
    h.frames(5, kStep);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(Tweens::isTweening(img));
    EXPECT_EQ(other->alpha(), 0.f) << "the other widget's fade ran on";

    // Killing by the widget ends only its own tweens.
    auto* third = Node::create("Third", h.canvas())->addComponent<Image>();
    WidgetTweens::fade(third, 0.f, 0.3f);
    // The return value is the number of tweens ended. No frame has run since the fade began, so
    // alpha must stay 1: killing does not jump to the end value.
    EXPECT_EQ(Tweens::kill(third), 1);
    h.frames(5, kStep);
    EXPECT_EQ(third->alpha(), 1.f);
}

// The trigger "open" starts the clip of that name. An empty path means the animator's own node,
// and "Icon" its child. Both tracks last 0.2 s, two frames of kStep.
const char* kFadeClips = R"({
  "triggers": {"open": "open"},
  "clips": [{"name": "open", "length": 0.2, "tracks": [
    {"path": "", "kind": "alpha", "keys": [{"t": 0, "v": 0}, {"t": 0.2, "v": 1}]},
    {"path": "Icon", "kind": "color", "keys": [{"t": 0, "v": [0, 0, 0, 1]}, {"t": 0.2, "v": [1, 1, 1, 1]}]}]}]
})";

TEST(AnimatorTracks, AlphaDrivesTheNodesGroupOverItsGraphicAndColourTintsAGraphic) {
    test::EngineHarness h;
    Node* popup = Node::create("Popup", h.canvas());
    auto* back = popup->addComponent<Image>(); // before the group, so the order cannot decide
    auto* group = popup->addComponent<CanvasGroup>();
    auto* icon = Node::create("Icon", popup)->addComponent<Image>();
    auto* anim = popup->addComponent<Animator>();
    anim->setController(AnimClipLoader::parse(kFadeClips, "test"));
    anim->SetTrigger("open");
    // The first frame after the trigger shows the clip at time 0, not 0.1. The following frames
    // show 0.1 and 0.2, so the clip needs three frames to reach its end.
    h.frame(kStep);
    EXPECT_EQ(group->alpha(), 0.f);
    EXPECT_EQ(back->alpha(), 1.f) << "the graphic keeps its own alpha";
    EXPECT_EQ(icon->color(), Color(0, 0, 0, 1));
    h.frame(kStep);
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-4f);
    EXPECT_NEAR(icon->color().r, 0.5f, 1e-4f);
    h.frame(kStep);
    EXPECT_EQ(group->alpha(), 1.f);
    EXPECT_EQ(icon->color(), Color(1, 1, 1, 1));

    // Without a group the node's graphic takes the track.
    group->destroy();
    // play applies the first keys at once, without a frame: alpha drops from 1 to 0 before the
    // next line reads it.
    anim->play("open");
    EXPECT_EQ(back->alpha(), 0.f);
}

} // namespace
} // namespace sl
