#pragma once
// The store's purchases and what they grant. A request asks the purchase seam for a catalogue
// product; a granted purchase reaches onShowPurchaseReward with its product id, once. Every
// item is granted by its id from the catalogue's rewards, before any popup shows, so that no
// way of leaving a popup loses it: "noads" switches the ads off for good, hints are added.
// The reward popup follows only when the player asked in this run (a "noads" granted unasked,
// as a restored purchase would be, ends silently).
#include <string>

#include "foundation/core/Singleton.h"

namespace sl {

class StoreManager : public Singleton<StoreManager> {
public:
    static constexpr const char* kRemoveAdsKey = "noads";
    static constexpr const char* kHintPackKey = "hint1";

    // The remove-ads buttons: marks the request, then buys "noads".
    void requestRemoveAds();
    // Buys the catalogue product with this key ("hint1"); false when the catalogue has none.
    bool request(const std::string& key);
    // Grants the product with this id and opens the reward popup for it.
    void onShowPurchaseReward(const std::string& productId);

    bool clickBuyRemoveAds() const { return _clickBuyRemoveAds; }
    // A catalogue price in cents as shown: 299 -> "$2.99".
    static std::string priceText(int cents);

private:
    friend class Singleton<StoreManager>;
    StoreManager() = default;

    bool _clickBuyRemoveAds = false; // a remove-ads button asked in this run; stays set
};

} // namespace sl
