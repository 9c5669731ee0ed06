/*
 * Checks the item helpers (count text, copies, icons) and two node animations, one that ends and
 * one that loops. The animations are sampled by advancing the harness clock.
 */
#include <gtest/gtest.h>

#include "foundation/look/GameUtil.h"
#include "platform/anim/Tweens.h"
#include "platform/ui/Text.h"
#include "testkit/EngineHarness.h"

namespace sl {
namespace {

TEST(GameUtilItems, CountTextsCopiesAndIcons) {
    EXPECT_EQ(GameUtil::getItemCountValue(ItemType::Hint, 3), "x3");
    std::vector<Item> src{{ItemType::Hint, 2}, {ItemType::Dollar, 99}};
    auto copy = GameUtil::copyItems(src);
    EXPECT_EQ(copy, src);
    copy[0].itemCount = 7;
    EXPECT_EQ(src[0].itemCount, 2) << "new items, not shared ones";
    test::EngineHarness h;
    // Not every item type has an icon; an empty result is a normal answer here.
    EXPECT_FALSE(GameUtil::getItemSprite(ItemType::Ad));
    auto hint = GameUtil::getItemSprite(ItemType::Hint);
    ASSERT_TRUE(hint) << "the common atlas comes from the built packs";
    EXPECT_EQ(hint->sprite, "reward_icon_hint");
}

TEST(GameUtilAnims, JumpReturnsHomeAndBreathLoops) {
    test::EngineHarness h;
    Node* n = Node::create("Chest", h.canvas());
    n->setLocalPosition(Vec3(10, 20, 0));
    GameUtil::jumpAnim(n);
    h.advanceSeconds(0.2f);
    // Measured against the starting height of 20, not 0, so a jump that ignored the node's own
    // position would fail here or at the end.
    EXPECT_GT(n->localPosition().y, 20.f);
    h.advanceSeconds(3.f);
    EXPECT_NEAR(n->localPosition().y, 20.f, 1e-3) << "two bounces end where they began";
    EXPECT_NEAR(n->localScale().x, 1.f, 1e-4);
    EXPECT_FALSE(Tweens::isTweening(n));

    auto* label = Node::create("Tap", h.canvas())->addComponent<Text>();
    GameUtil::breathAnim(label);
    h.advanceSeconds(5.f);
    // The tween is registered under the label component, not its node, so the query has to use the
    // label too.
    EXPECT_TRUE(Tweens::isTweening(label)) << "loops for ever";
    EXPECT_GE(label->alpha(), 0.39f);
}

} // namespace
} // namespace sl
