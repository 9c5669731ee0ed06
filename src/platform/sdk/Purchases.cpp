/*
 * Runs purchase flows and makes sure each ends in one posted answer. The desktop flow refuses a
 * request without a sheet or while another is open; otherwise it hands the sheet a callback
 * sharing one SheetAnswer. The first answer, or the release of the last callback copy, clears the
 * open flag and posts the outcome. The fake posts a preset outcome or queues requests until
 * answer() is called.
 */
#include "platform/sdk/Purchases.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/sdk/SdkServices.h"

namespace sl {

namespace {

const char* outcomeName(PurchaseOutcome r) {
    switch (r) {
    case PurchaseOutcome::Granted: return "granted";
    case PurchaseOutcome::Cancelled: return "cancelled";
    case PurchaseOutcome::Failed: return "failed";
    }
    return "failed";
}

// Logs the outcome immediately but runs the callback later from the main-thread queue, so a caller
// never sees its callback run inside its own request.
void post(PurchaseDone done, PurchaseAnswer a) {
    Log::info("[Purchases] " + a.productId + " " + outcomeName(a.outcome) + (a.message.empty() ? "" : ": " + a.message));
    MainThread::post([done = std::move(done), a = std::move(a)] {
        if (done) done(a);
    });
}

// Holds the flow's one answer: the first of Buy, Cancel or the sheet letting go of it wins.
class SheetAnswer {
public:
    explicit SheetAnswer(std::function<void(PurchaseOutcome)> finish) : _finish(std::move(finish)) {}
    // Runs when the last copy of the sheet's callback is destroyed. After an earlier answer
    // _finish is already empty and this does nothing.
    ~SheetAnswer() { give(PurchaseOutcome::Cancelled); }
    void give(PurchaseOutcome r) {
        // The slot is emptied before the call, so a second or nested give() finds nothing to run.
        if (auto finish = std::exchange(_finish, nullptr)) finish(r);
    }

private:
    std::function<void(PurchaseOutcome)> _finish;
};

} // namespace

void DesktopPurchaseSdk::requestPurchase(const std::string& productId, PurchaseDone done) {
    PurchaseSheet* sheet = SdkServices::purchaseSheet();
    if (!sheet) {
        post(std::move(done), {productId, PurchaseOutcome::Failed, "no purchase sheet on this platform"});
        return;
    }
    if (_open) {
        post(std::move(done), {productId, PurchaseOutcome::Failed, "another purchase is under way"});
        return;
    }
    // Set before open(), because a sheet may answer inside that call and the flag must then end up
    // false.
    _open = true;
    Log::info("[Purchases] sheet for " + productId);
    std::weak_ptr<DesktopPurchaseSdk> weak = weak_from_this();
    // Shared because std::function needs a copyable callable: all copies the sheet makes use the
    // same single answer.
    auto once = std::make_shared<SheetAnswer>([weak, productId, done = std::move(done)](PurchaseOutcome r) mutable {
        if (auto self = weak.lock()) self->_open = false;
        post(std::move(done), {productId, r, ""});
    });
    sheet->open(productId, [once](bool bought) { once->give(bought ? PurchaseOutcome::Granted : PurchaseOutcome::Cancelled); });
}

void FakePurchaseSdk::requestPurchase(const std::string& productId, PurchaseDone done) {
    requests.push_back(productId);
    if (holdAnswers)
        _held.push_back({productId, std::move(done)});
    else
        post(std::move(done), {productId, nextOutcome, nextOutcome == PurchaseOutcome::Failed ? "scripted failure" : ""});
}

bool FakePurchaseSdk::answer(PurchaseOutcome outcome, const std::string& message) {
    if (_held.empty()) return false;
    Held h = std::move(_held.front());
    // Held requests leave in arrival order: with A and B waiting, the first answer goes to A, the
    // next to B.
    _held.erase(_held.begin());
    post(std::move(h.done), {h.productId, outcome, message});
    return true;
}

} // namespace sl
