#pragma once
// The store's in-app purchase SDK: a product is requested by its id and the purchase flow
// answers once, granted, cancelled or failed, from the SDK's own thread (so through
// MainThread::post here). Desktop: the only way to a grant is a purchase sheet of our own with
// Buy and Cancel; the stand-in opens it through the PurchaseSheet hook, which the store screens
// implement and set with SdkServices::setPurchaseSheet. Until one is set every request fails,
// so that nothing is ever granted unasked.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sl {

enum class PurchaseOutcome { Granted, Cancelled, Failed };

struct PurchaseAnswer {
    std::string productId;
    PurchaseOutcome outcome = PurchaseOutcome::Failed;
    std::string message; // why it failed
};

using PurchaseDone = std::function<void(const PurchaseAnswer&)>;

class IPurchaseSdk {
public:
    virtual ~IPurchaseSdk() = default;
    // Starts the purchase flow for one product; `done` runs exactly once, on the main thread,
    // never inside this call.
    virtual void requestPurchase(const std::string& productId, PurchaseDone done) = 0;
};

// The desktop purchase sheet: shows the product with Buy and Cancel and calls `answer` with
// true for Buy. The stand-in keeps its answer to one: a second call, or one after the sheet was
// dropped without answering (which counts as Cancel), changes nothing.
class PurchaseSheet {
public:
    virtual ~PurchaseSheet() = default;
    virtual void open(const std::string& productId, std::function<void(bool bought)> answer) = 0;
};

class DesktopPurchaseSdk : public IPurchaseSdk, public std::enable_shared_from_this<DesktopPurchaseSdk> {
public:
    // One flow at a time, as on a phone: a request while the sheet is open fails.
    void requestPurchase(const std::string& productId, PurchaseDone done) override;
    bool sheetOpen() const { return _open; }

private:
    bool _open = false;
};

// Records every request; answers as the test says, at once (through MainThread::post, like
// the SDK) with `nextOutcome`, or, with `holdAnswers`, when the test calls answer().
class FakePurchaseSdk : public IPurchaseSdk {
public:
    void requestPurchase(const std::string& productId, PurchaseDone done) override;
    // Answers the oldest held request; false when none waits.
    bool answer(PurchaseOutcome outcome, const std::string& message = "");

    std::vector<std::string> requests;
    PurchaseOutcome nextOutcome = PurchaseOutcome::Granted;
    bool holdAnswers = false;

private:
    struct Held {
        std::string productId;
        PurchaseDone done;
    };
    std::vector<Held> _held;
};

} // namespace sl
