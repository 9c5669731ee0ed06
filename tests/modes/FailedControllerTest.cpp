// The game-over and no-hint popups: the revive path, waiting for a video with the 7-second
// countdown and the once-a-second ready check, the offline button, and the back key.
#include <gtest/gtest.h>

#include "ResultScreenFixture.h"
#include "modes/result/CountDown.h"
#include "modes/result/FailedController.h"
#include "modes/result/NoAdController.h"
#include "platform/device/Reachability.h"
#include "platform/scene/Node.h"

using namespace sl;
using namespace sl::test;

// Opens the game-over popup and keeps every answer it gives. A list is used instead of a single
// flag so that a second answer shows up as an extra entry.
class GameOver : public ResultScreenTest {
protected:
    // Returns the popup after 0.4 s, so that taps meet an opened panel. The null check is an
    // EXPECT because gtest's ASSERT macros can't be used in a function that returns a value.
    FailedController* open(int type = FailedController::DailyChallenge) {
        auto* p = FailedController::createAndPopup(type, [this](bool revive) { answers.push_back(revive); });
        EXPECT_NE(p, nullptr);
        h().advanceSeconds(0.4f);
        return p;
    }
    Node* videoButton(UIPopupBase* p) { return p->node()->find("PanelHolder/Panel/BtnVideo"); }
    bool failedOpen() { return ui().FindUI<FailedController>() != nullptr; }
    std::vector<bool> answers;
};

TEST_F(GameOver, AWatchedVideoRevivesAndCloses) {
    auto* p = open();
    tap(videoButton(p));
    EXPECT_EQ(count("showRewardVideo 6 "), 1) << "a revive video with an empty placement";
    // Comparing the whole list checks two things at once: the answer was yes, and it was given
    // once.
    EXPECT_EQ(answers, std::vector<bool>{true});
    // The popup answers first and closes afterwards, so its absence is checked after some time has
    // passed.
    h().advanceSeconds(0.5f);
    EXPECT_FALSE(failedOpen());
}

TEST_F(GameOver, ARefusedVideoLeavesThePopupForAnotherTryOrGivingUp) {
    // The video is shown but does not count as watched. That must neither answer nor close the
    // popup, so that both buttons remain usable.
    videoWatched = false;
    auto* p = open();
    tap(videoButton(p));
    h().advanceSeconds(0.5f);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(failedOpen());
    tap(p->node()->find("PanelHolder/Panel/BtnGiveUp"));
    EXPECT_EQ(answers, std::vector<bool>{false});
    h().advanceSeconds(0.5f);
    EXPECT_FALSE(failedOpen());
}

// Giving up while the revive's popup was closing used to answer a second time and undo it.
TEST_F(GameOver, AnswersOnceEvenWhenGiveUpIsTappedDuringTheClose) {
    // Holds the video open until finishVideo is called, which lets the test place the tap on Give
    // Up exactly between the reward and the end of the close.
    holdVideo = true;
    auto* p = open();
    tap(videoButton(p));
    finishVideo(true);
    tap(p->node()->find("PanelHolder/Panel/BtnGiveUp"));
    // The video reporting its end a second time must not add an answer either.
    finishVideo(true);
    h().advanceSeconds(0.5f);
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(GameOver, TextsFollowTheFailType) {
    auto* daily = open(FailedController::DailyChallenge);
    EXPECT_EQ(daily->contentLabel->text(), "You made 3 mistakes. Watch a video to get a second chance!");
    EXPECT_EQ(daily->btnLabel->text(), "Restart");
    daily->DestroySelf();
    auto* endless = open(FailedController::Endless);
    EXPECT_EQ(endless->contentLabel->text(), "You're out of lives. Watch a video to get one more!");
    EXPECT_EQ(endless->btnLabel->text(), "Give Up");
}

TEST_F(GameOver, WithNoVideoEverReadyTheCountdownRunsSevenSecondsThenTheIconReturns) {
    // With no video ready, the tap starts the wait instead of showing one.
    videoReady = false;
    auto* p = open();
    tap(videoButton(p));
    ASSERT_TRUE(p->adLoading());
    CountDown* cd = p->countDown.get();
    EXPECT_TRUE(cd->node()->activeInHierarchy());
    EXPECT_FALSE(p->adIcon->activeSelf());
    EXPECT_EQ(cd->timeLabel->text(), "7");
    std::vector<std::string> shown;
    // Steps of 0.05 s are far shorter than a second, so no label can be missed. A text is stored
    // when it differs from the last one, and the label is also read after the frame that ends the
    // countdown, which is how the final 0 gets in.
    while (cd->running()) {
        h().frame(0.05f);
        const std::string t = cd->timeLabel->text();
        if (shown.empty() || shown.back() != t) shown.push_back(t);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"7", "6", "5", "4", "3", "2", "1", "0"}));
    EXPECT_FALSE(cd->node()->activeSelf());
    EXPECT_TRUE(p->adIcon->activeSelf());
    EXPECT_FALSE(p->adLoading());
    // Running out of time puts the button back and does not try to show a video.
    EXPECT_FALSE(has("showRewardVideo 6 "));
}

TEST_F(GameOver, AVideoThatBecomesReadyStopsTheWaitAtTheNextCheckWithoutStarting) {
    videoReady = false;
    auto* p = open();
    tap(videoButton(p));
    // Stops just before the check at three seconds, so the video becomes ready between two checks.
    h().advanceSeconds(2.9f);
    tap(videoButton(p));
    EXPECT_GT(p->countDown->elapsed(), 2.8f) << "a second tap while waiting does not restart the countdown";
    videoReady = true;
    // A little over one check interval, so a check falls into it wherever the last one was. At
    // about 3.95 s in total the countdown of seven seconds can't have ended by itself.
    h().advanceSeconds(1.05f);
    EXPECT_FALSE(p->adLoading());
    EXPECT_FALSE(p->countDown->running());
    EXPECT_FALSE(p->countDown->node()->activeSelf());
    EXPECT_TRUE(p->adIcon->activeSelf());
    EXPECT_FALSE(has("showRewardVideo 6 ")) << "the player taps again";
    EXPECT_TRUE(answers.empty());
    // Now that a video is ready, the same button plays it directly and the answer arrives within
    // the tap.
    tap(videoButton(p));
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(GameOver, OfflineShowsTheNoInternetButtonDecidedAtOpening) {
    Reachability::forceAnswer(false);
    auto* p = open();
    EXPECT_FALSE(p->tryAgainButton->activeSelf());
    EXPECT_TRUE(p->noInternetButton->activeSelf());
    // The connection returns while the popup is open. Two seconds later the offline button is
    // still the one in use, so the choice is not made again.
    Reachability::forceAnswer(true);
    h().advanceSeconds(2.f);
    EXPECT_FALSE(p->tryAgainButton->activeSelf());
}

TEST_F(GameOver, IgnoresTheBackKey) {
    open();
    // The key neither closes the popup nor counts as giving up: the list of answers stays empty.
    h().pressBack();
    h().advanceSeconds(0.5f);
    EXPECT_TRUE(failedOpen());
    EXPECT_TRUE(answers.empty());
}

// The popup takes two callbacks, one for the watched video and one for closing. Counting them
// separately shows which way out was taken, and whether it ran more than once.
class NoHint : public ResultScreenTest {
protected:
    NoAdController* open() {
        auto* p = NoAdController::createAndPopup([this] { ++asked; }, [this] { ++closed; });
        EXPECT_NE(p, nullptr);
        h().advanceSeconds(0.4f);
        return p;
    }
    bool noAdOpen() { return ui().FindUI<NoAdController>() != nullptr; }
    int asked = 0, closed = 0;
};

TEST_F(NoHint, BackKeyClosesAndRunsTheCloseActionOnce) {
    open();
    h().pressBack();
    h().advanceSeconds(0.5f);
    EXPECT_FALSE(noAdOpen());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(asked, 0);
}

TEST_F(NoHint, AReadyVideoRunsTheCallbackAndDropsTheCloseAction) {
    auto* p = open();
    tap(p->node()->find("PanelHolder/Panel/BtnVideo"));
    // This tap comes while the popup is closing, and must not run the callback again.
    tap(p->node()->find("PanelHolder/Panel/BtnVideo"));
    h().advanceSeconds(0.5f);
    EXPECT_FALSE(noAdOpen());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(closed, 0) << "the board resumes only once";
}

TEST_F(NoHint, WaitsForAVideoAndTheCloseButtonStillCloses) {
    videoReady = false;
    auto* p = open();
    tap(p->node()->find("PanelHolder/Panel/BtnVideo"));
    EXPECT_TRUE(p->adLoading());
    // The wait is well under seven seconds old here, so the close button is pressed with the
    // countdown still running.
    h().advanceSeconds(1.5f);
    tap(p->node()->find("PanelHolder/Panel/BtnClose"));
    h().advanceSeconds(0.5f);
    EXPECT_FALSE(noAdOpen());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(asked, 0);
}

// Uses a bare harness with a single node, so the countdown is tested without a popup around it.
TEST(CountDownAlone, StopDoesNotRunTheCallbackAndStartWhileRunningIsIgnored) {
    EngineHarness h;
    Node* n = Node::create("CountDown", h.canvas());
    auto* cd = n->addComponent<CountDown>();
    int ended = 0;
    cd->start(3, [&] { ++ended; });
    h.advanceSeconds(1.f);
    // Adding 100 makes it visible if this callback ever replaced the first one.
    cd->start(7, [&] { ended += 100; });
    // The total is now 3.1 s. The first start's three seconds are over, while a restart with seven
    // would still be running.
    h.advanceSeconds(2.1f);
    EXPECT_EQ(ended, 1) << "the first start's length and callback";
    // After it has ended, the same component can be started again.
    cd->start(5, [&] { ++ended; });
    h.advanceSeconds(1.f);
    cd->stop();
    EXPECT_FALSE(n->activeSelf());
    // Goes past the five seconds of the stopped run, so a callback that was still pending would
    // have fired by now.
    h.advanceSeconds(6.f);
    EXPECT_EQ(ended, 1);
}
