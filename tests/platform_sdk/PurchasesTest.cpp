// The purchase stand-ins: every request is answered exactly once, on a later frame, and only the
// sheet's Buy grants.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/MainThread.h"
#include "platform/sdk/Purchases.h"
#include "platform/sdk/SdkServices.h"

using namespace sl;

namespace {

// A sheet that does what the test tells it with the answer it was handed.
class ScriptedSheet : public PurchaseSheet {
public:
    // Returns without answering, so the purchase stays pending until the test calls or drops the
    // held callback.
    void open(const std::string& productId, std::function<void(bool)> answer) override {
        opened.push_back(productId);
        held = std::move(answer);
    }
    std::vector<std::string> opened;
    // Calling this answers the request. Setting it to null destroys the callback, which counts as
    // a cancel if no answer was given before.
    std::function<void(bool)> held;
};

// Collects the answers in order of arrival, so that a missing or repeated one shows in the size.
struct Answers {
    std::vector<PurchaseAnswer> got;
    // The callback keeps a pointer to this object, so the object must stay in place and alive
    // until the request has been answered.
    PurchaseDone sink() {
        return [this](const PurchaseAnswer& a) { got.push_back(a); };
    }
};

class Purchases : public ::testing::Test {
protected:
    void SetUp() override { MainThread::drain(); }
    // The drain comes first so that answers still queued do not run in the next test; the reset
    // then removes the sheet set here.
    void TearDown() override {
        MainThread::drain();
        SdkServices::reset();
    }
};

} // namespace

TEST_F(Purchases, TheSheetDecidesAndItsFirstAnswerIsTheOnlyOne) {
    struct Case {
        const char* name;
        std::function<void(ScriptedSheet&)> act;
        PurchaseOutcome outcome;
    };
    // Each case drives the held callback differently. In "cancel, then buy" the later true must
    // not turn the result into a grant, and dropping the callback must still produce an answer.
    const Case cases[] = {
        {"buy", [](ScriptedSheet& s) { s.held(true); }, PurchaseOutcome::Granted},
        {"cancel", [](ScriptedSheet& s) { s.held(false); }, PurchaseOutcome::Cancelled},
        {"buy twice", [](ScriptedSheet& s) { s.held(true), s.held(true); }, PurchaseOutcome::Granted},
        {"cancel, then buy", [](ScriptedSheet& s) { s.held(false), s.held(true); }, PurchaseOutcome::Cancelled},
        {"sheet dropped unanswered", [](ScriptedSheet& s) { s.held = nullptr; }, PurchaseOutcome::Cancelled},
    };
    for (const Case& c : cases) {
        // A new SDK and sheet per case, so a sheet left open by a failing case cannot disturb the
        // next one.
        auto sdk = std::make_shared<DesktopPurchaseSdk>();
        auto sheet = std::make_shared<ScriptedSheet>();
        SdkServices::setPurchaseSheet(sheet);
        Answers answers;
        sdk->requestPurchase("com.sumlace.noads", answers.sink());
        // The sheet opens inside requestPurchase itself, with no drain needed; only the answer is
        // deferred.
        ASSERT_EQ(sheet->opened, std::vector<std::string>{"com.sumlace.noads"}) << c.name;
        c.act(*sheet);
        EXPECT_TRUE(answers.got.empty()) << c.name << ": the answer comes on a later frame, as from the SDK's thread";
        MainThread::drain();
        // The first drain delivers the real answer. Releasing the callback and draining again
        // would bring out a second one, which the size check below would see as 2.
        sheet->held = nullptr; // a sheet letting go after answering adds nothing
        MainThread::drain();
        ASSERT_EQ(answers.got.size(), 1u) << c.name;
        EXPECT_EQ(answers.got[0].outcome, c.outcome) << c.name;
        EXPECT_EQ(answers.got[0].productId, "com.sumlace.noads") << c.name;
        EXPECT_FALSE(sdk->sheetOpen()) << c.name;
    }
}

TEST_F(Purchases, WithoutASheetNothingIsGranted) {
    // No sheet is registered, so the request has to fail with a message instead of staying
    // pending.
    auto sdk = std::make_shared<DesktopPurchaseSdk>();
    Answers answers;
    sdk->requestPurchase("com.sumlace.hint1", answers.sink());
    EXPECT_TRUE(answers.got.empty());
    MainThread::drain();
    ASSERT_EQ(answers.got.size(), 1u);
    EXPECT_EQ(answers.got[0].outcome, PurchaseOutcome::Failed);
    EXPECT_FALSE(answers.got[0].message.empty());
}

TEST_F(Purchases, ASecondRequestWhileTheSheetIsOpenFailsAndTheFirstStillAnswers) {
    auto sdk = std::make_shared<DesktopPurchaseSdk>();
    auto sheet = std::make_shared<ScriptedSheet>();
    SdkServices::setPurchaseSheet(sheet);
    // Two collectors, so it is clear which request an answer belongs to.
    Answers first, second;
    sdk->requestPurchase("com.sumlace.noads", first.sink());
    sdk->requestPurchase("com.sumlace.hint1", second.sink());
    // This drain delivers the refusal of the second request only; the refused product never
    // reached the sheet.
    MainThread::drain();
    EXPECT_EQ(sheet->opened.size(), 1u) << "one sheet at a time";
    ASSERT_EQ(second.got.size(), 1u);
    EXPECT_EQ(second.got[0].outcome, PurchaseOutcome::Failed);
    EXPECT_TRUE(first.got.empty()) << "the open sheet still waits for the player";

    sheet->held(true);
    MainThread::drain();
    ASSERT_EQ(first.got.size(), 1u);
    EXPECT_EQ(first.got[0].outcome, PurchaseOutcome::Granted);

    // Reuses the second collector, which already holds the refusal, so the cancel arrives as its
    // entry number two. Opening again also replaces the callback held by the sheet.
    sdk->requestPurchase("com.sumlace.hint1", second.sink());
    EXPECT_EQ(sheet->opened.size(), 2u) << "once answered, the next request opens a sheet again";
    sheet->held(false);
    MainThread::drain();
    ASSERT_EQ(second.got.size(), 2u);
    EXPECT_EQ(second.got[1].outcome, PurchaseOutcome::Cancelled);
}

TEST_F(Purchases, TheFakeRecordsRequestsAndAnswersAsTold) {
    FakePurchaseSdk fake;
    Answers answers;
    // Sets the outcome the fake gives by itself while holdAnswers is off.
    fake.nextOutcome = PurchaseOutcome::Cancelled;
    fake.requestPurchase("a", answers.sink());
    EXPECT_TRUE(answers.got.empty()) << "even the fake answers on a later frame";
    MainThread::drain();
    ASSERT_EQ(answers.got.size(), 1u);
    EXPECT_EQ(answers.got[0].outcome, PurchaseOutcome::Cancelled);

    // From here requests wait in the fake, and a drain alone does not answer them.
    fake.holdAnswers = true;
    fake.requestPurchase("b", answers.sink());
    fake.requestPurchase("c", answers.sink());
    MainThread::drain();
    EXPECT_EQ(answers.got.size(), 1u) << "held answers wait for the test";
    // Held requests are answered oldest first: this failure goes to "b" and the following grant to
    // "c". The return value tells whether a request was waiting.
    EXPECT_TRUE(fake.answer(PurchaseOutcome::Failed, "declined"));
    EXPECT_TRUE(fake.answer(PurchaseOutcome::Granted));
    EXPECT_FALSE(fake.answer(PurchaseOutcome::Granted)) << "no request is left to answer";
    MainThread::drain();
    // One answer for "a" from before plus the two that were held.
    ASSERT_EQ(answers.got.size(), 3u);
    EXPECT_EQ(answers.got[1].productId, "b");
    EXPECT_EQ(answers.got[1].outcome, PurchaseOutcome::Failed);
    EXPECT_EQ(answers.got[1].message, "declined");
    EXPECT_EQ(answers.got[2].productId, "c");
    EXPECT_EQ(fake.requests, (std::vector<std::string>{"a", "b", "c"}));
}
