#pragma once
// In-app purchases as the store's screens ask for them: a product by its id, answered exactly
// once, on the main thread, granted, cancelled or failed. Only a grant gives the player anything.
#include <functional>
#include <string>

namespace sl {

enum class PurchaseResult { Granted, Cancelled, Failed };

class IPurchases {
public:
    virtual ~IPurchases() = default;

    virtual void purchase(const std::string& productId, std::function<void(PurchaseResult)> done) = 0;
};

} // namespace sl
