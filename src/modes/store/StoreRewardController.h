#pragma once
// The reward popup of a store grant: "noads" shows its sentence, any other item what it gives.
// Collect (usable after half a second, once) hides the body under the mask, raises
// "OnPurchaseSuccess" with the product id and closes; the close callback runs once the popup is
// gone. The back key does not close it. What the item gives is already granted when it opens.
#include <functional>
#include <string>
#include <vector>

#include "foundation/text/Item.h"
#include "foundation/ui/UIPopupBase.h"
#include "platform/ui/Text.h"
#include "progress/seams/IStoreScreens.h"

namespace sl {

class StoreRewardController : public UIPopupBase {
public:
    static constexpr float kCollectDelay = 0.5f;

    Ref<Node> contentNode;  // shown for ordinary items
    Ref<Text> contentLabel; // shown for "noads"
    Ref<Node> rootNode;
    Ref<Text> itemCountLabel; // what the first item gives, "×2"
    std::vector<Item> storeItems;
    std::string productId;
    std::function<void()> closeCallback;
    bool clickFlag = false;
    bool onceFlag = false;
    float itemWidth = 220, itemHeight = 240;
    int column = 1, row = 1;

    static StoreRewardController* createAndPopup(std::vector<Item> storeRewards, const std::string& productId,
                                                 std::function<void()> closeCallback);

    void Open(const UIArgs& args) override;
    void DestroySelf() override;
    void onClickCollect();
    // The end of a reward animation in the layout.
    void onRewardAnimEnd();

    std::string typeName() const override { return "StoreRewardController"; }
};

// The reward popup as the store's granting opens it.
class StoreScreens : public IStoreScreens {
public:
    void openReward(const std::vector<Item>& rewards, const std::string& productId) override;
};

} // namespace sl
