/*
 * Flies icons to a world point, then runs the caller's callback and closes the tip. Each
 * createAndPopup packs its arguments by position and the matching Open reads them by the same
 * indexes. Neither Open calls UITipsBase::Open, so no close button is added and popupAnimator is
 * not looked up; while that stays empty, Close destroys the tip at once.
 */
#include "foundation/ui/dialogs/FlyEffectControllers.h"

#include <array>

#include "foundation/ui/UIManager.h"
#include "foundation/ui/UITween.h"
#include "platform/anim/Timers.h"

namespace sl {

namespace {
// The item icons of the shared atlas; types without an icon get none.
std::string itemSpriteName(ItemType type) { return type == ItemType::Hint ? "reward_icon_hint" : ""; }
} // namespace

Vec3 CoinFlyEffectController::burstOffset(int i) {
    static constexpr std::array<Vec3, kMaxCoins> offsets{{{-200, -100, 0}, {-100, -150, 0}, {-130, -30, 0}, {120, -170, 0},
                                                          {180, -20, 0}, {70, 100, 0}, {70, 30, 0}, {100, 40, 0}}};
    // An index outside 0 to 7 gives no offset instead of reading past the table.
    return (i >= 0 && i < kMaxCoins) ? offsets[i] : Vec3{};
}

CoinFlyEffectController* CoinFlyEffectController::createAndPopup(Vec3 targetPos, float delay,
                                                                 std::function<void()> callback) {
    return UIManager::Instance()->OpenTips<CoinFlyEffectController>({targetPos, delay, std::move(callback)});
}

void CoinFlyEffectController::Open(const UIArgs& args) {
    // Shown directly, without the tip's open steps.
    if (node()) node()->setActive(true);
    _targetPos = argAt<Vec3>(args, 0);
    _delay = argAt<float>(args, 1);
    _callback = argAt<std::function<void()>>(args, 2);

    std::vector<Node*> live;
    // Empty slots are skipped and the list stops at kMaxCoins, so of ten filled slots the first
    // eight fly.
    for (const auto& c : coins)
        if (c && static_cast<int>(live.size()) < kMaxCoins) live.push_back(c.get());
    Ref<CoinFlyEffectController> self(this);
    auto finish = [self] {
        if (!self) return;
        // Moved out before the call so it runs once. The callback may destroy the tip, hence the
        // second check of self.
        auto cb = std::move(self->_callback);
        if (cb) cb();
        if (self) self->Close();
    };
    // With no coin to animate the callback still runs, at once and without the delay.
    if (live.empty()) {
        finish();
        return;
    }
    for (size_t i = 0; i < live.size(); ++i) {
        Node* coin = live[i];
        coin->setActive(true);
        coin->setLocalPosition({0, 0, 0});
        coin->setLocalScale({1, 1, 1});
        Ref<Node> coinRef(coin);
        Sequence seq = uitween::sequence(Owner(this));
        // Coins start 0.06 s apart and take 0.7 s each. With no delay, the last of eight starts at
        // 0.42 s and lands at 1.12 s.
        seq.appendInterval(_delay + i * 0.06f)
            .append(uitween::localMove(coin, burstOffset(static_cast<int>(i)), 0.4f))
            .append(uitween::worldMove(coin, _targetPos, 0.3f))
            .join(uitween::scale(coin, {0.66f, 0.66f, 0.66f}, 0.3f))
            .appendCallback([coinRef] {
                if (coinRef) coinRef->setActive(false);
            });
        // The last coin starts latest and all fly equally long, so finish on its sequence alone
        // comes after the others have landed.
        if (i + 1 == live.size()) seq.appendCallback(finish);
    }
}

ItemFlyEffectController* ItemFlyEffectController::createAndPopup(ItemType itemType, Vec3 targetPos, float delay,
                                                                 std::function<void()> callback) {
    return UIManager::Instance()->OpenTips<ItemFlyEffectController>({itemType, targetPos, delay, std::move(callback)});
}

void ItemFlyEffectController::Open(const UIArgs& args) {
    _itemType = argAt<ItemType>(args, 0, ItemType::None);
    _targetPos = argAt<Vec3>(args, 1);
    _delay = argAt<float>(args, 2);
    _callback = argAt<std::function<void()>>(args, 3);
    if (Image* img = itemImage.get()) {
        const std::string sprite = itemSpriteName(_itemType);
        if (sprite.empty()) img->clearSprite();
        else img->setSprite("common_atlas", sprite);
    }
    // Hidden for the length of the delay; fly activates it again.
    if (node()) node()->setActive(false);
    Ref<ItemFlyEffectController> self(this);
    Timers::after(Owner(this), _delay, [self] {
        if (self) self->fly();
    });
}

void ItemFlyEffectController::fly() {
    if (node()) node()->setActive(true);
    Image* img = itemImage.get();
    Node* icon = img ? img->node() : nullptr;
    Ref<ItemFlyEffectController> self(this);
    auto finish = [self] {
        if (!self) return;
        if (Image* i = self->itemImage.get(); i && i->node()) i->node()->setActive(false);
        auto cb = std::move(self->_callback);
        if (cb) cb();
        if (self) self->Close();
    };
    if (!icon) {
        finish();
        return;
    }
    // The shrink ends halfway through the 0.6 s move, so the icon covers the rest at scale 0.5.
    // Only the longer tween carries finish.
    uitween::scale(icon, {0.5f, 0.5f, 0.5f}, 0.3f);
    uitween::worldMove(icon, _targetPos, 0.6f).onComplete(finish);
}

} // namespace sl
