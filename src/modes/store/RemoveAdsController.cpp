#include "modes/store/RemoveAdsController.h"

#include "foundation/ui/UIManager.h"
#include "progress/profile/ProfileManager.h"
#include "progress/store/StoreManager.h"

namespace sl {

RemoveAdsController* RemoveAdsController::createAndPopup(std::function<void()> callback, bool isGame) {
    ProfileManager& profile = ProfileManager::Instance();
    RemoveAdsController* offer = nullptr;
    if (profile.getAdsPopTimes() == intervalAds && !profile.getRemoveAdFlag() && UIManager::InstanceExists())
        offer = UIManager::Instance()->OpenPopup<RemoveAdsController>({callback, isGame});
    if (!offer) {
        if (callback) callback();
        return nullptr;
    }
    profile.setAdsPopTimes(kShownTimes);
    return offer;
}

void RemoveAdsController::Open(const UIArgs& args) {
    _isGame = argAt<bool>(args, 1);
    if (_isGame) backAlpha = 0;
    UIPopupBase::Open(args);
    keepCallback(argAt<std::function<void()>>(args, 0));
    listen(EventManager::Keys::OnPurchaseSuccess, this, &RemoveAdsController::onPurchaseSuccess);
}

void RemoveAdsController::onClickGo() {
    if (ProfileManager::Instance().getRemoveAdFlag()) return;
    StoreManager::Instance().requestRemoveAds();
}

} // namespace sl
