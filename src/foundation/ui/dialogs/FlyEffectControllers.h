#pragma once
// Ready-made fly-to-target tips (nothing in the game opens them yet): coins bursting out and
// flying to a world point, and one item icon flying to a world point.
#include <functional>
#include <string>
#include <vector>

#include "foundation/text/Item.h"
#include "foundation/ui/UITipsBase.h"
#include "platform/core/Math.h"
#include "platform/ui/Image.h"

namespace sl {

class CoinFlyEffectController : public UITipsBase {
public:
    static constexpr int kMaxCoins = 8;
    std::vector<Ref<Node>> coins;

    static CoinFlyEffectController* createAndPopup(Vec3 targetPos, float delay, std::function<void()> callback);
    void Open(const UIArgs& args) override;
    std::string typeName() const override { return "CoinFlyEffectController"; }

    // Where coin i bursts to before it flies, in the tip's local space.
    static Vec3 burstOffset(int i);

private:
    Vec3 _targetPos;
    float _delay = 0;
    std::function<void()> _callback;
};

class ItemFlyEffectController : public UITipsBase {
public:
    Ref<Image> itemImage;

    static ItemFlyEffectController* createAndPopup(ItemType itemType, Vec3 targetPos, float delay,
                                                   std::function<void()> callback);
    void Open(const UIArgs& args) override;
    std::string typeName() const override { return "ItemFlyEffectController"; }

private:
    void fly();
    ItemType _itemType = ItemType::None;
    Vec3 _targetPos;
    float _delay = 0;
    std::function<void()> _callback;
};

} // namespace sl
