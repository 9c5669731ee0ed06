#pragma once
// The hint pack offer (opened from the developer panel): Buy asks the store for "hint1"; the
// hints come with the grant itself, so the pack only closes when a purchase is collected. Its
// callback runs when it is destroyed.
#include <functional>
#include <string>

#include "foundation/core/EventManager.h"
#include "modes/popups/ListeningPopup.h"
#include "platform/ui/Text.h"

namespace sl {

class HintPackController : public ListeningPopup {
public:
    Ref<Text> nameLabel, descriptionLabel, priceLabel; // from the catalogue

    static HintPackController* createAndPopup(std::function<void()> callback);

    void Open(const UIArgs& args) override;
    void onBuy();
    void onClose() { Close(); }

    std::string typeName() const override { return "HintPackController"; }

private:
    void onPurchaseSuccess(IEventParam*) { Close(); }
    void onStoreUpdate(IEventParam*) {}
};

} // namespace sl
