#pragma once
// The remove-ads offer: it opens only at the third interstitial of the day with ads on, and
// then not again that day (the count is stored as 999). Go asks the store for "noads"; a
// collected purchase closes it. Its callback runs when it is destroyed, or at once when the
// offer does not open.
#include <functional>
#include <string>

#include "foundation/core/EventManager.h"
#include "modes/popups/ListeningPopup.h"

namespace sl {

class RemoveAdsController : public ListeningPopup {
public:
    static constexpr int intervalAds = 3;
    static constexpr int kShownTimes = 999;

    // Null when the offer does not open (the callback has run then).
    static RemoveAdsController* createAndPopup(std::function<void()> callback, bool isGame);

    void Open(const UIArgs& args) override;
    void onClickGo();
    void onClose() { Close(); }

    std::string typeName() const override { return "RemoveAdsController"; }

private:
    void onPurchaseSuccess(IEventParam*) { Close(); }

    bool _isGame = false;
};

} // namespace sl
