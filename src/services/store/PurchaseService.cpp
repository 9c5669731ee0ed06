/*
 * Sends a purchase request to the store SDK and turns its outcome into the seam's result, logging
 * a failure before the caller hears of it.
 */
#include "services/store/PurchaseService.h"

#include "platform/core/Log.h"
#include "platform/sdk/SdkServices.h"

namespace sl {

namespace {
PurchaseResult resultOf(PurchaseOutcome o) {
    switch (o) {
    case PurchaseOutcome::Granted: return PurchaseResult::Granted;
    case PurchaseOutcome::Cancelled: return PurchaseResult::Cancelled;
    case PurchaseOutcome::Failed: return PurchaseResult::Failed;
    }
    // Reached only by a value outside the cases above; it counts as failed, so an unknown outcome
    // never grants a product.
    return PurchaseResult::Failed;
}
} // namespace

void PurchaseService::purchase(const std::string& productId, std::function<void(PurchaseResult)> done) {
    Log::info("[StoreManager] purchase " + productId);
    SdkServices::purchases().requestPurchase(productId, [done = std::move(done)](const PurchaseAnswer& a) {
        if (a.outcome == PurchaseOutcome::Failed)
            Log::error("[StoreManager] purchase of " + a.productId + " failed: " + a.message);
        if (done) done(resultOf(a.outcome));
    });
}

} // namespace sl
