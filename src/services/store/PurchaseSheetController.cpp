/*
 * Opens a popup for one product and turns whatever ends it into a single yes or no. The answer
 * callback travels through the UI arguments to Open and waits in _answer until the first of Buy,
 * Cancel or DestroySelf takes it out; later ones find it empty. When no sheet opens,
 * createAndPopup answers no itself.
 */
#include "services/store/PurchaseSheetController.h"

#include "foundation/text/TableManager.h"
#include "foundation/ui/UIManager.h"
#include "foundation/ui/UIPathHelper.h"
#include "progress/store/StoreManager.h"

namespace sl {

void registerPurchaseSheetComponents(ComponentRegistry& reg) {
    reg.add<PurchaseSheetController>("UIPopupBase")
        .field("nameLabel", &PurchaseSheetController::nameLabel)
        .field("descriptionLabel", &PurchaseSheetController::descriptionLabel)
        .field("priceLabel", &PurchaseSheetController::priceLabel)
        .method("onClickBuy", &PurchaseSheetController::onClickBuy)
        .method("onClickCancel", &PurchaseSheetController::onClickCancel);
    UIPathHelper::setUIPath("PurchaseSheetController", "UI/Store/PurchaseSheet");
}

PurchaseSheetController* PurchaseSheetController::createAndPopup(const std::string& productId,
                                                                 std::function<void(bool)> answer) {
    PurchaseSheetController* sheet = nullptr;
    if (UIManager::InstanceExists()) {
        registerPurchaseSheetComponents(ComponentRegistry::global());
        sheet = UIManager::Instance()->OpenPopup<PurchaseSheetController>({productId, answer});
    }
    if (!sheet && answer) answer(false);
    return sheet;
}

void PurchaseSheetController::Open(const UIArgs& args) {
    logicCanCloseFlag = true;
    moveAnimFlag = true;
    UIPopupBase::Open(args);
    const std::string productId = textArgAt(args, 0);
    _answer = argAt<std::function<void(bool)>>(args, 1);
    // An id missing from the catalogue still opens a sheet, with the raw id as its name and the
    // other labels blank.
    const TableStoreItemPtr item = TableManager::getStoreItemById(productId);
    if (nameLabel) nameLabel->setText(item ? item->name : productId);
    if (descriptionLabel) descriptionLabel->setText(item ? item->description : "");
    if (priceLabel) priceLabel->setText(item ? StoreManager::priceText(item->price) : "");
}

void PurchaseSheetController::give(bool bought) {
    // Emptied before it is called, so an answer that itself closes the sheet cannot be given again
    // through DestroySelf.
    if (auto answer = std::exchange(_answer, nullptr)) answer(bought);
}

void PurchaseSheetController::onClickBuy() {
    // Once the answer has been given, another press neither answers nor closes again.
    if (!_answer) return;
    give(true);
    Close();
}

void PurchaseSheetController::onClickCancel() {
    if (!_answer) return;
    give(false);
    Close();
}

void PurchaseSheetController::DestroySelf() {
    if (isDestroyedScreen()) return;
    give(false); // the back key, or the sheet dropped with its scene
    UIPopupBase::DestroySelf();
}

void PurchaseSheetScreen::open(const std::string& productId, std::function<void(bool bought)> answer) {
    PurchaseSheetController::createAndPopup(productId, std::move(answer));
}

} // namespace sl
