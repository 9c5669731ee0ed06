#pragma once
// The desktop stand-in's purchase sheet, the only way to a grant in a normal build: the
// product's name, description and price from the catalogue, Buy and Cancel. Buy answers
// bought once; Cancel, the back key or the sheet going any other way answer not bought.
#include <functional>
#include <string>

#include "foundation/ui/UIPopupBase.h"
#include "platform/layout/ComponentRegistry.h"
#include "platform/sdk/Purchases.h"
#include "platform/ui/Text.h"

namespace sl {

class PurchaseSheetController : public UIPopupBase {
public:
    Ref<Text> nameLabel, descriptionLabel, priceLabel;

    // Null when the sheet cannot open (the answer has then been given: not bought).
    static PurchaseSheetController* createAndPopup(const std::string& productId, std::function<void(bool)> answer);

    void Open(const UIArgs& args) override;
    void DestroySelf() override;
    void onClickBuy();
    void onClickCancel();

    std::string typeName() const override { return "PurchaseSheetController"; }

private:
    void give(bool bought);
    std::function<void(bool)> _answer;
};

// The sheet as the purchase stand-in opens it.
class PurchaseSheetScreen : public PurchaseSheet {
public:
    void open(const std::string& productId, std::function<void(bool bought)> answer) override;
};

// The sheet's component and its layout path; safe to repeat.
void registerPurchaseSheetComponents(ComponentRegistry& reg);

} // namespace sl
