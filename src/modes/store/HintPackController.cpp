#include "modes/store/HintPackController.h"

#include "foundation/text/TableManager.h"
#include "foundation/ui/UIManager.h"
#include "progress/store/StoreManager.h"

namespace sl {

HintPackController* HintPackController::createAndPopup(std::function<void()> callback) {
    return UIManager::Instance()->OpenPopup<HintPackController>({std::move(callback)});
}

void HintPackController::Open(const UIArgs& args) {
    UIPopupBase::Open(args);
    listen(EventManager::Keys::OnPurchaseSuccess, this, &HintPackController::onPurchaseSuccess);
    listen(EventManager::Keys::OnStoreUpdate, this, &HintPackController::onStoreUpdate);
    keepCallback(argAt<std::function<void()>>(args, 0));
    if (const TableStoreItemPtr item = TableManager::getStoreItem(StoreManager::kHintPackKey)) {
        if (nameLabel) nameLabel->setText(item->name);
        if (descriptionLabel) descriptionLabel->setText(item->description);
        if (priceLabel) priceLabel->setText(StoreManager::priceText(item->price));
    }
}

void HintPackController::onBuy() { StoreManager::Instance().request(StoreManager::kHintPackKey); }

} // namespace sl
