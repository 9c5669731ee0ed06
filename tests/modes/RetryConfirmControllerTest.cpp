// The retry question: no back key, one answer, given after the popup is gone, a yes asking for
// an interstitial past the interval.
#include "GameFixture.h"
#include "modes/popups/RetryConfirmController.h"

namespace sl::test {
namespace {

class RetryTest : public GameTest {
protected:
    // Filled in by the popup's callback through a reference, so the object must outlive the popup.
    // The number of calls is kept beside the value to tell a false answer from none at all.
    struct Answer {
        int calls = 0;
        bool value = false;
        bool popupGoneFirst = false;
    };
    // Opens the question and lets its opening animation end, so that callers can tap the buttons
    // straight away.
    RetryConfirmController* open(Answer& a) {
        auto* p = RetryConfirmController::createAndPopup([this, &a](bool yes) {
            ++a.calls;
            a.value = yes;
            a.popupGoneFirst = ui().getPopupCount() == 0; // the close animation has ended
        });
        h().advanceSeconds(0.5f);
        return p;
    }
};

TEST_F(RetryTest, YesAsksForAnInterstitialAndAnswersTrueAfterDestruction) {
    Answer a;
    auto* popup = open(a);
    ASSERT_NE(popup, nullptr);
    Ref<RetryConfirmController> ref(popup);
    tap(popup->node()->find("Panel/Buttons/BtnYes"));
    // The interstitial is asked for in the tap itself, while the answer follows only after the
    // popup has closed. Checking both before time moves on pins that order.
    EXPECT_EQ(count("interstitial pause_click_retry ignoreInterval"), 1);
    EXPECT_EQ(a.calls, 0) << "not before the close animation";
    h().advanceSeconds(0.5f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(a.calls, 1);
    EXPECT_TRUE(a.value);
    EXPECT_TRUE(a.popupGoneFirst);
}

TEST_F(RetryTest, NoAnswersFalseWithoutAnInterstitial) {
    Answer a;
    auto* popup = open(a);
    tap(popup->node()->find("Panel/Buttons/BtnNo"));
    h().advanceSeconds(0.5f);
    EXPECT_EQ(a.calls, 1);
    EXPECT_FALSE(a.value);
    EXPECT_FALSE(has("interstitial pause_click_retry ignoreInterval"));
}

TEST_F(RetryTest, TheBackKeyNeitherClosesNorAnswers) {
    Answer a;
    auto* popup = open(a);
    Ref<RetryConfirmController> ref(popup);
    h().pressBack();
    // The other tests see a popup gone after 0.5 s, so surviving a full second shows that no
    // closing was started.
    h().advanceSeconds(1.f);
    EXPECT_TRUE(ref);
    EXPECT_EQ(a.calls, 0);
    EXPECT_EQ(ui().getPopupCount(), 1);
}

TEST_F(RetryTest, TheFirstAnswerStands) {
    Answer a;
    auto* popup = open(a);
    // Both handlers run with no frame between them, while the popup still exists. The second must
    // be ignored entirely, including the interstitial that a yes would ask for.
    popup->onClickNo();
    popup->onClickYes();
    h().advanceSeconds(0.5f);
    EXPECT_EQ(a.calls, 1);
    EXPECT_FALSE(a.value);
    EXPECT_FALSE(has("interstitial pause_click_retry ignoreInterval"));
}

TEST_F(RetryTest, TheBoardsRetryButtonAsksThroughThePopup) {
    loadHome();
    board->onClickRetry();
    h().advanceSeconds(0.5f);
    auto* popup = ui().FindUI<RetryConfirmController>();
    ASSERT_NE(popup, nullptr);
    popup->onClickYes();
    // The answer reaches the board only when the closing animation has ended, so the board cannot
    // be expected to run before this wait.
    h().advanceSeconds(0.5f);
    EXPECT_EQ(ui().FindUI<RetryConfirmController>(), nullptr);
    EXPECT_TRUE(board->isRunning()) << "the board resumes after the answer";
}

} // namespace
} // namespace sl::test
