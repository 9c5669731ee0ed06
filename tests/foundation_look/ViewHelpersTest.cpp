/*
 * Checks the small view helpers against real nodes in an engine harness: position and scale
 * setters, colours given as 0 to 255, sprite changes, the grey look, screen-to-canvas conversion
 * and clearing a node's children. Each test builds its own harness, so no nodes carry over from
 * one to the next.
 */
#include <gtest/gtest.h>

#include "foundation/look/UIUtil.h"
#include "foundation/look/ViewExtensionMethods.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "testkit/EngineHarness.h"

namespace sl {
namespace {

TEST(ViewHelpers, SingleCoordinateSettersKeepTheOthers) {
    test::EngineHarness h;
    Node* n = Node::create("N", h.canvas());
    n->setLocalPosition(Vec3(1, 2, 3));
    ViewExtensionMethods::SetLocalPositionY(n, 9);
    EXPECT_EQ(n->localPosition(), Vec3(1, 9, 3));
    // Only x and y are scaled; z stays at 1.
    ViewExtensionMethods::SetScale2d(n, 2);
    EXPECT_EQ(n->localScale(), Vec3(2, 2, 1));
    ViewExtensionMethods::Reset(n);
    EXPECT_EQ(n->localPosition(), Vec3(0, 0, 0));
    EXPECT_EQ(n->localScale(), Vec3(1, 1, 1));
}

TEST(ViewHelpers, ColoursInChannelsOf255) {
    test::EngineHarness h;
    auto* label = Node::create("L", h.canvas())->addComponent<Text>();
    // Channels are divided by 255, so 51 becomes 0.2; the alpha of 102 below becomes 0.4 and
    // leaves the colour alone.
    ViewExtensionMethods::setColor(label, 255, 0, 51);
    EXPECT_EQ(label->color(), Color(1, 0, 0.2f, 1));
    ViewExtensionMethods::setAlpha(label, 102);
    EXPECT_FLOAT_EQ(label->alpha(), 0.4f);
    EXPECT_FLOAT_EQ(label->color().r, 1);
    ViewExtensionMethods::setOutlineColor(label, 0, 255, 0); // no outline: nothing
    EXPECT_FALSE(label->hasOutline());
    label->setOutline(true, Color(0, 0, 0, 0.5f));
    ViewExtensionMethods::setOutlineColor(label, 0, 255, 0);
    EXPECT_EQ(label->outlineColor(), Color(0, 1, 0, 0.5f)) << "the outline keeps its alpha";
}

TEST(ViewHelpers, UnknownButtonSpriteLeavesTheImage) {
    test::EngineHarness h;
    Node* n = Node::create("B", h.canvas());
    auto* img = n->addComponent<Image>();
    img->setSprite("common_atlas", "btn_green");
    auto* b = n->addComponent<Button>();
    LogCapture log;
    // A failed lookup is logged and the image keeps the sprite it had, rather than going blank.
    ViewExtensionMethods::ChangeButtonSprite(b, "no_atlas", "btn_grey");
    EXPECT_EQ(img->sprite(), "btn_green");
    EXPECT_TRUE(log.contains("spriteName is not found : btn_grey"));
}

TEST(ViewHelpers, GreyLookOnAndOff) {
    test::EngineHarness h;
    auto* img = Node::create("Day", h.canvas())->addComponent<Image>();
    UIUtil::SetImageGray(img);
    ASSERT_TRUE(img->material());
    EXPECT_EQ(img->material()->shader(), UIUtil::GrayShader);
    EXPECT_EQ(img->effect(), Image::Effect::Grey);
    // Recovering must undo both halves of the grey look, the material and the effect flag.
    UIUtil::RecoverGrayImage(img);
    EXPECT_FALSE(img->material());
    EXPECT_EQ(img->effect(), Image::Effect::None);
}

TEST(ViewHelpers, ScreenPointToCanvasWorld) {
    test::EngineHarness h(1080, 1920);
    const Canvas& c = h.canvasComponent();
    // The middle of the 1080 x 1920 screen is the canvas origin.
    Vec3 centre = UIUtil::ScreenToUISpace(c, Vec2(540, 960));
    EXPECT_NEAR(centre.x, 0, 1e-4);
    EXPECT_NEAR(centre.y, 0, 1e-4);
    Vec3 corner = UIUtil::ScreenToUISpace(c, Vec2(1080, 1920));
    // 480 design units come out as 4.8, so 100 units make one world unit.
    EXPECT_NEAR(corner.x, 4.8f, 1e-4) << "half the 960 design width, in world units";
    // The canvas is flat: x and y pass through and the depth of 7 is dropped to 0.
    Vec3 back = UIUtil::WorldToUISpace(c, Vec3(1.5f, -2, 7));
    EXPECT_NEAR(back.x, 1.5f, 1e-4);
    EXPECT_NEAR(back.y, -2, 1e-4);
    EXPECT_EQ(back.z, 0);
}

TEST(ViewHelpers, RemoveAllChildrenAtTheEndOfTheFrame) {
    test::EngineHarness h;
    Node* n = Node::create("List", h.canvas());
    Node::create("a", n);
    Node::create("b", n);
    // Removal is deferred, so code that refills a list in the same frame still counts the old
    // children.
    ViewExtensionMethods::removeAllChildren(n);
    EXPECT_EQ(n->childCount(), 2) << "still there within the frame";
    h.frame();
    EXPECT_EQ(n->childCount(), 0);
}

} // namespace
} // namespace sl
