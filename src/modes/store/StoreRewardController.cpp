#include "modes/store/StoreRewardController.h"

#include "foundation/core/EventManager.h"
#include "foundation/ui/UIManager.h"
#include "platform/anim/Timers.h"
#include "platform/scene/Node.h"
#include "progress/store/StoreManager.h"

namespace sl {

StoreRewardController* StoreRewardController::createAndPopup(std::vector<Item> storeRewards,
                                                             const std::string& productId,
                                                             std::function<void()> closeCallback) {
    return UIManager::Instance()->OpenPopup<StoreRewardController>(
        {std::move(storeRewards), productId, std::move(closeCallback)});
}

void StoreRewardController::Open(const UIArgs& args) {
    logicCanCloseFlag = false;
    UIPopupBase::Open(args);
    storeItems = argAt<std::vector<Item>>(args, 0);
    productId = textArgAt(args, 1);
    closeCallback = argAt<std::function<void()>>(args, 2);
    const bool noAds = productId.find(StoreManager::kRemoveAdsKey) != std::string::npos;
    if (contentLabel) contentLabel->node()->setActive(noAds);
    if (contentNode) contentNode->setActive(!noAds);
    if (itemCountLabel && !storeItems.empty()) itemCountLabel->setText("×" + std::to_string(storeItems.front().itemCount));
    Ref<StoreRewardController> self(this);
    Timers::after(Owner(this), kCollectDelay, [self] {
        if (self) self->clickFlag = true;
    });
}

void StoreRewardController::onClickCollect() {
    if (!clickFlag || onceFlag) return;
    onceFlag = true;
    FakeHide(false);
    PurchaseEventParam param(productId);
    EventManager::Instance().TriggerEvent(EventManager::Keys::OnPurchaseSuccess, &param);
    Close();
}

void StoreRewardController::onRewardAnimEnd() {
    PurchaseEventParam param(productId);
    EventManager::Instance().TriggerEvent(EventManager::Keys::OnPurchaseAnimOver, &param);
    Close();
}

void StoreRewardController::DestroySelf() {
    if (isDestroyedScreen()) return;
    auto callback = std::move(closeCallback);
    closeCallback = nullptr;
    UIPopupBase::DestroySelf();
    if (callback) callback();
}

void StoreScreens::openReward(const std::vector<Item>& rewards, const std::string& productId) {
    if (UIManager::InstanceExists()) StoreRewardController::createAndPopup(rewards, productId, [] {});
}

} // namespace sl
