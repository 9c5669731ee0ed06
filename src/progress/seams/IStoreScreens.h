#pragma once
// The store's reward popup as the granting of a store item (below the screens) opens it; the
// screens install it. Until then a grant shows nothing but is granted all the same.
#include <string>
#include <vector>

#include "foundation/text/Item.h"

namespace sl {

class IStoreScreens {
public:
    virtual ~IStoreScreens() = default;

    // StoreRewardController.createAndPopup with the item's rewards, its id and no close callback.
    virtual void openReward(const std::vector<Item>& rewards, const std::string& productId) = 0;
};

} // namespace sl
