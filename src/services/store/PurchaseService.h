#pragma once
// The purchase seam over the store SDK: one request per product, its answer passed on once.
#include "progress/seams/IPurchases.h"

namespace sl {

class PurchaseService : public IPurchases {
public:
    void purchase(const std::string& productId, std::function<void(PurchaseResult)> done) override;
};

} // namespace sl
