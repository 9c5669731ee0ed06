#include "modes/store/StoreComponents.h"

#include "modes/store/HintPackController.h"
#include "modes/store/RemoveAdsController.h"
#include "modes/store/StoreRewardController.h"

namespace sl {

void registerStoreComponents(ComponentRegistry& reg) {
    reg.add<StoreRewardController>("UIPopupBase")
        .field("contentNode", &StoreRewardController::contentNode)
        .field("contentLabel", &StoreRewardController::contentLabel)
        .field("rootNode", &StoreRewardController::rootNode)
        .field("itemCountLabel", &StoreRewardController::itemCountLabel)
        .method("onClickCollect", &StoreRewardController::onClickCollect)
        .method("onRewardAnimEnd", &StoreRewardController::onRewardAnimEnd);
    reg.add<HintPackController>("UIPopupBase")
        .field("nameLabel", &HintPackController::nameLabel)
        .field("descriptionLabel", &HintPackController::descriptionLabel)
        .field("priceLabel", &HintPackController::priceLabel)
        .method("onBuy", &HintPackController::onBuy)
        .method("onClose", &HintPackController::onClose);
    reg.add<RemoveAdsController>("UIPopupBase")
        .method("onClickGo", &RemoveAdsController::onClickGo)
        .method("onClose", &RemoveAdsController::onClose);
}

} // namespace sl
