// Popups driven as a player would: back key, answers after the close clip, tips.
#include <gtest/gtest.h>

#include "testkit/ui/UiFixture.h"
#include "foundation/content/ResManager.h"
#include "foundation/ui/dialogs/ConfirmController.h"
#include "foundation/ui/dialogs/GDPRPopController.h"
#include "foundation/ui/dialogs/LoadingController.h"
#include "foundation/ui/dialogs/NoNetWorkController.h"
#include "foundation/ui/dialogs/NoticeController.h"
#include "foundation/ui/dialogs/TipController.h"
#include "foundation/ui/guide/UIGuider.h"
#include "platform/core/AppSettings.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/device/Reachability.h"
#include "platform/device/UrlOpener.h"

using namespace sl;
using namespace sl::test;

namespace {
constexpr float kOpened = 0.4f; // the open clip is 0.3 s
constexpr float kClosed = 0.4f; // close clip, HideOver and the destruction after it

class PopupLifeCycle : public UiTest {
protected:
    // Something for the guide to point at in the back key test.
    Node* target() {
        Node* t = Node::create("Target", layer("SceneLayer"));
        t->setSizeDelta({100, 100});
        t->setAnchoredPosition({200, -300});
        return t;
    }
};
} // namespace

// One press reaches every layer that has a popup: the upper notice and the consent popup close
// together because they lie on different layers, while the lower notice is covered and stays.
TEST_F(PopupLifeCycle, BackKeyClosesTheTopIdlePopupOfEachLayer) {
    auto* lower = NoticeController::createAndPopup("lower", [] {}, nullptr);
    auto* upper = NoticeController::createAndPopup("upper", [] {}, nullptr);
    auto* gdpr = GDPRPopController::createAndPopup(nullptr);
    // The back key is ignored while the opening clip plays, so the popups must be fully open
    // first.
    h().advanceSeconds(kOpened);
    LogCapture log;
    h().pressBack();
    EXPECT_TRUE(log.contains("NoticeController001 click escape"));
    EXPECT_TRUE(log.contains("GDPRPopController000 click escape")) << "the top of its own layer";
    EXPECT_FALSE(log.contains("NoticeController000 click escape"));
    h().advanceSeconds(kClosed);
    EXPECT_FALSE(ui().ExistsUI<GDPRPopController>());
    // Compared with lower only, since the upper popup is destroyed by now and its pointer must not
    // be used.
    ASSERT_EQ(ui().FindUI<NoticeController>(), lower);
    (void)upper;
    (void)gdpr;
    // Now the top of its layer, the lower one answers the next press.
    h().pressBack();
    h().advanceSeconds(kClosed);
    EXPECT_FALSE(ui().ExistsUI<NoticeController>());
    EXPECT_EQ(ui().getPopupCount(), 0);
}

TEST_F(PopupLifeCycle, BackKeyIsIgnoredWhileSomethingElseIsGoingOn) {
    struct Case {
        const char* what;
        std::function<void()> start, end;
        // False for the case that presses the key during the opening clip itself; the others wait,
        // so that only their own obstacle can block the key.
        bool waitForOpen;
    };
    const Case cases[] = {
        {"opening clip playing", [] {}, [] {}, false},
        {"blocker held", [this] { ui().ForbidInteract(true); },
         [this] { ui().ForbidInteract(false); }, true},
        {"spinner shown", [this] { ui().netWaitController->Show(); },
         [this] { ui().netWaitController->Hide(); }, true},
        {"guide on screen",
         [this] {
             UIGuider::Instance().GuideRect(target(), nullptr, true, false, {0, 0}, true, true);
             // Its mask hiding itself does not end the guide.
             UIGuider::Instance().GetOrCreateMaskGuide()->Hide();
         },
         [] { UIGuider::Instance().Hide(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* popup = ConfirmController::createAndPopup("?", "y", "n", nullptr);
        ASSERT_NE(popup, nullptr);
        if (c.waitForOpen) h().advanceSeconds(kOpened);
        c.start();
        h().pressBack();
        // Waits as long as a close would take. A popup that had wrongly accepted the press would
        // be gone by now, not just closing.
        h().advanceSeconds(kClosed);
        EXPECT_TRUE(ui().ExistsUI<ConfirmController>());
        c.end();
        if (!c.waitForOpen) h().advanceSeconds(kOpened);
        // The same popup must answer after the obstacle is removed, which shows that the first
        // press was blocked by it and by nothing else.
        h().pressBack();
        h().advanceSeconds(kClosed);
        EXPECT_FALSE(ui().ExistsUI<ConfirmController>()) << "answers once nothing holds it";
    }
}

TEST_F(PopupLifeCycle, NoNetworkPopupIgnoresTheBackKeyAndClosesOnceOnline) {
    auto* popup = ui().OpenPopup<NoNetWorkController>();
    ASSERT_NE(popup, nullptr);
    h().advanceSeconds(kOpened);
    h().pressBack();
    // Far longer than a close takes, so the popup is really staying and not on its way out.
    h().advanceSeconds(2.f);
    EXPECT_TRUE(ui().ExistsUI<NoNetWorkController>()) << "offline: it stays";
    Reachability::forceAnswer(true);
    // Half a second for the popup to notice the connection, then the time of a close. Nothing is
    // tapped; it closes by itself.
    h().advanceSeconds(0.5f + kClosed);
    EXPECT_FALSE(ui().ExistsUI<NoNetWorkController>());
    EXPECT_EQ(ui().getPopupCount(), 0);
}

TEST_F(PopupLifeCycle, ConfirmAnswersAfterItsCloseClip) {
    struct Case {
        const char* how;
        const char* button; // null: the back key
        bool answer;
    };
    for (const Case& c : {Case{"yes", "BtnYes", true}, Case{"no", "BtnNo", false}, Case{"back key", nullptr, false}}) {
        SCOPED_TRACE(c.how);
        int calls = 0;
        // Starts as the opposite of the expected answer, so a callback that does not run cannot
        // pass by luck: for yes, got begins as false.
        bool got = !c.answer;
        auto* popup = ConfirmController::createAndPopup("Start over?", "Sure", "Not now", [&](bool yes) {
            ++calls;
            got = yes;
        });
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->contentLabel->text(), "Start over?");
        EXPECT_EQ(popup->yesLabel->text(), "Sure");
        EXPECT_EQ(popup->noLabel->text(), "Not now");
        h().advanceSeconds(kOpened);
        // Taken anew for each case, because the clicks of earlier cases would otherwise be counted
        // too.
        const int soundsBefore = clickSounds();
        // The null button of the back key case must not reach the string concatenation, so the
        // choice is made first.
        if (c.button) tap(popup->node()->find(std::string("Panel/Buttons/") + c.button));
        else h().pressBack();
        if (c.button) {
            EXPECT_EQ(clickSounds(), soundsBefore + 1) << "buttons click";
        }
        // The answer is held until the popup has closed, so it must not have come yet; after the
        // wait below it has come exactly once.
        EXPECT_EQ(calls, 0) << "not at the click";
        h().advanceSeconds(kClosed);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(got, c.answer);
        EXPECT_FALSE(ui().ExistsUI<ConfirmController>());
    }
    // Without a callback the buttons only close it.
    auto* quiet = ConfirmController::createAndPopup("?", "y", "n", nullptr);
    h().advanceSeconds(kOpened);
    tap(quiet->node()->find("Panel/Buttons/BtnYes"));
    h().advanceSeconds(kClosed);
    EXPECT_FALSE(ui().ExistsUI<ConfirmController>());
}

TEST_F(PopupLifeCycle, NoticeRunsItsCallbacksAtTheClick) {
    // The counters run on through all three popups, so the expected values are totals: yes stays
    // at 1 after the first popup, and no reaches 1 with the second.
    int yes = 0, no = 0;
    // A null no-callback selects the one-button form, which hides the no button and sets a fixed
    // panel size.
    auto* one = NoticeController::createAndPopup("Download failed", [&] { ++yes; }, nullptr);
    ASSERT_NE(one, nullptr);
    EXPECT_FALSE(one->btnNo->node()->activeSelf()) << "one button without a no-callback";
    EXPECT_EQ(one->rootNode->sizeDelta(), Vec2(820, 700));
    EXPECT_EQ(one->content->text(), "Download failed");
    h().advanceSeconds(kOpened);
    tap(one->btnYes->node());
    EXPECT_EQ(yes, 1) << "at the click, before the close clip";
    h().advanceSeconds(kClosed);
    EXPECT_FALSE(ui().ExistsUI<NoticeController>());

    auto* two = NoticeController::createAndPopup("Retry?", [&] { ++yes; }, [&] { ++no; });
    EXPECT_TRUE(two->btnNo->node()->activeSelf());
    EXPECT_NE(two->rootNode->sizeDelta(), Vec2(820, 700)) << "the layout's own two-button size";
    h().advanceSeconds(kOpened);
    // Only the callback of the tapped button runs: no goes up and yes keeps its value.
    tap(two->btnNo->node());
    EXPECT_EQ(no, 1);
    EXPECT_EQ(yes, 1);
    h().advanceSeconds(kClosed);

    auto* back = NoticeController::createAndPopup("Back?", [&] { ++yes; }, [&] { ++no; });
    ASSERT_NE(back, nullptr);
    h().advanceSeconds(kOpened);
    // Both totals must be unchanged after this press, although the popup closes just as it does
    // after a button.
    h().pressBack();
    h().advanceSeconds(kClosed);
    EXPECT_FALSE(ui().ExistsUI<NoticeController>());
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 1) << "the back key runs neither";
}

TEST_F(PopupLifeCycle, LoadingOverlayNeverOpensTwice) {
    LoadingController::closeLoading(); // none open: nothing
    LoadingController::createAndPopup();
    // The second call finds the overlay already open, so there is still one instance and one
    // counted popup.
    LoadingController::createAndPopup();
    ASSERT_NE(ui().instanceInfo<LoadingController>(), nullptr);
    EXPECT_EQ(ui().instanceInfo<LoadingController>()->InstanceCount(), 1);
    EXPECT_EQ(ui().getPopupCount(), 1);
    auto* overlay = ui().FindUI<LoadingController>();
    EXPECT_TRUE(overlay->loadingNode->activeSelf());
    h().advanceSeconds(0.85f);
    // The angle is read as the full turn of -360 and not wrapped to 0, which tells a finished turn
    // from one that did not start.
    EXPECT_NEAR(overlay->loadingNode->localEulerZ(), -360.f, 0.5f);
    EXPECT_FALSE(overlay->loadingNode->activeSelf()) << "the mark goes after its turn";
    EXPECT_FALSE(overlay->textNode->activeSelf());
    // The mask is looked up by instance name, the class name with a three-digit number. Its
    // darkness is 200 / 255, about 0.78.
    EXPECT_NEAR(ui().maskOf("LoadingController000")->background->alpha(), 200.f / 255.f, 1e-3f);

    LoadingController::closeLoading();
    // One frame lets the close begin while the instance still exists, which is the state the next
    // request has to meet.
    h().frame();
    // Still closing: a new request adds none.
    LoadingController::createAndPopup();
    EXPECT_EQ(ui().instanceInfo<LoadingController>()->InstanceCount(), 1);
    h().advanceSeconds(kClosed);
    // The request made during the close was dropped, not kept for later: nothing opens once the
    // old overlay has gone.
    EXPECT_FALSE(ui().ExistsUI<LoadingController>());
    EXPECT_EQ(ui().getPopupCount(), 0);
    LoadingController::createAndPopup();
    EXPECT_TRUE(ui().ExistsUI<LoadingController>()) << "once gone, it opens again";
}

namespace {
// Stands in for the system launcher. It opens nothing, keeps the arguments of each call and
// reports success.
class LinkRecorder : public IUrlLauncher {
public:
    std::vector<std::vector<std::string>> calls;
    bool launch(const std::vector<std::string>& argv) override {
        calls.push_back(argv);
        return true;
    }
};
} // namespace

TEST_F(PopupLifeCycle, ConsentLinksKeepItOpenAndTheBackKeySkipsTheCallback) {
    auto launcher = std::make_shared<LinkRecorder>();
    // The launcher is set for the whole program, so it has to be in place before a link is tapped
    // and is taken out at the end of the test.
    UrlOpener::setLauncher(launcher);
    AppSettings::mergeJson(Json{{"termsUrl", "https://example.org/terms"}, {"privacyUrl", "https://example.org/privacy"}});
    int accepted = 0;
    auto* popup = GDPRPopController::createAndPopup([&] { ++accepted; });
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->node()->parent(), layer("NetHighestPopupLayer"));
    h().advanceSeconds(kOpened);
    tap(popup->node()->find("Panel/Links/BtnTerm"));
    tap(popup->node()->find("Panel/Links/BtnPrivacy"));
    // Waits as long as a close would take, so the check below proves that the two link taps did
    // not close the popup.
    h().advanceSeconds(kClosed);
    ASSERT_EQ(launcher->calls.size(), 2u);
    // Only the last argument is compared, so the command in front of the address is free to
    // differ.
    EXPECT_EQ(launcher->calls[0].back(), "https://example.org/terms");
    EXPECT_EQ(launcher->calls[1].back(), "https://example.org/privacy");
    EXPECT_TRUE(ui().ExistsUI<GDPRPopController>());
    h().pressBack();
    h().advanceSeconds(kClosed);
    EXPECT_FALSE(ui().ExistsUI<GDPRPopController>());
    EXPECT_EQ(accepted, 0);

    // The first popup is destroyed by now, so the pointer is reused for a new one.
    popup = GDPRPopController::createAndPopup([&] { ++accepted; });
    h().advanceSeconds(kOpened);
    tap(popup->node()->find("Panel/BtnAccept"));
    // Checked with no time passed since the tap: acceptance is reported at the click, not after
    // the close clip.
    EXPECT_EQ(accepted, 1);
    // Removes the recorder, so that later tests do not send their links to it.
    UrlOpener::setLauncher(nullptr);
}

TEST_F(PopupLifeCycle, TipClosedTwiceGivesItsPackReferenceBackOnce) {
    auto* keeper = TipController::createAndPopup("stays");
    auto* tip = TipController::createAndPopup("goes");
    ASSERT_TRUE(keeper && tip);
    // Each open tip holds its own reference on the shared pack, so two tips make 2.
    EXPECT_EQ(ResManager::Instance().referenceCount("UI/tips.ab"), 2);
    ASSERT_TRUE(tip->popupAnimator) << "tips play the standard clips";
    h().advanceSeconds(kOpened);
    // Two closes in one frame: both reach the clip's end in the same pass.
    tip->Close();
    tip->Close();
    h().advanceSeconds(kClosed);
    EXPECT_EQ(ui().instanceInfo<TipController>()->InstanceCount(), 1);
    // Each tip may release only once. If the second Close released again, the count would be 0
    // here while keeper is still open.
    EXPECT_EQ(ResManager::Instance().referenceCount("UI/tips.ab"), 1) << "the other tip still holds the pack";
    // Without a clip HideOver runs inside Close itself, twice.
    keeper->popupAnimator = {};
    // With no animator the first call finishes the close on the spot, so the second one meets a
    // tip that is already closed.
    keeper->Close();
    keeper->Close();
    EXPECT_FALSE(ui().ExistsUI<TipController>());
    // The count went from 2 to 1 with the first tip and from 1 to 0 with this one.
    EXPECT_EQ(ResManager::Instance().referenceCount("UI/tips.ab"), 0);
}

TEST_F(PopupLifeCycle, TipClosesOnATapAnywhereAfterHalfASecond) {
    auto* tip = TipController::createAndPopup("Tap to continue");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->contentLabel->text(), "Tap to continue");
    Node* closer = tip->node()->find("closeButton");
    ASSERT_NE(closer, nullptr);
    EXPECT_TRUE(closer->isLastChild()) << "above the content";
    // 0.3 s after opening is inside the half second in which taps are ignored.
    h().advanceSeconds(0.3f);
    tapAt({100, 100});
    h().advanceSeconds(kClosed);
    EXPECT_TRUE(ui().ExistsUI<TipController>()) << "too early";
    // The total is now 0.3 + 0.4 + 0.3 = 1.0 s, well past the half second, so the same tap closes
    // the tip.
    h().advanceSeconds(0.3f);
    tapAt({100, 100});
    h().advanceSeconds(kClosed);
    EXPECT_FALSE(ui().ExistsUI<TipController>());
    EXPECT_EQ(ui().getPopupCount(), 0) << "tips are not counted";
}
