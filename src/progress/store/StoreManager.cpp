/*
 * Sends a catalogue key to the purchase seam as a product id and, once that is granted, gives out
 * the item's rewards before opening the reward popup.
 */
#include "progress/store/StoreManager.h"

#include "foundation/text/TableManager.h"
#include "platform/core/Log.h"
#include "progress/profile/ProfileManager.h"
#include "progress/seams/Seams.h"

namespace sl {

std::string StoreManager::priceText(int cents) {
    // A negative price shows as "$0.00"; 5 cents needs the padding zero to read "$0.05".
    const int c = cents < 0 ? 0 : cents;
    const int rest = c % 100;
    return "$" + std::to_string(c / 100) + (rest < 10 ? ".0" : ".") + std::to_string(rest);
}

void StoreManager::requestRemoveAds() {
    // Set before the request, because the seam may answer within the call and the grant reads this
    // flag.
    _clickBuyRemoveAds = true;
    request(kRemoveAdsKey);
}

bool StoreManager::request(const std::string& key) {
    const TableStoreItemPtr item = TableManager::getStoreItem(key);
    if (!item) {
        Log::error("[StoreManager] the catalogue has no " + key);
        return false;
    }
    const std::string productId = item->id;
    Seams::purchases().purchase(productId, [productId](PurchaseResult result) {
        if (result == PurchaseResult::Granted) StoreManager::Instance().onShowPurchaseReward(productId);
        else Log::info("[StoreManager] " + productId + " not bought");
    });
    return true;
}

void StoreManager::onShowPurchaseReward(const std::string& productId) {
    const TableStoreItemPtr item = TableManager::getStoreItemById(productId);
    const bool noAds = productId.find(kRemoveAdsKey) != std::string::npos;
    // Comes before the catalogue check, so the ads go off even for an id the catalogue lacks.
    if (noAds) Seams::ads().removeAd();
    if (!item) {
        Log::error("[StoreManager] no catalogue item for " + productId);
        return;
    }
    for (const Item& reward : item->items)
        if (reward.itemType == ItemType::Hint && reward.itemCount > 0)
            ProfileManager::Instance().addHintCount(reward.itemCount, "buy_" + item->key, "");
    // Hints are already added here; only the popup is skipped.
    if (noAds && !_clickBuyRemoveAds) return;
    Seams::storeScreens().openReward(item->items, productId);
}

} // namespace sl
