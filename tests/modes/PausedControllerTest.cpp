// The pause popup and the two popups nothing opens: their switches, answers and closing.
#include "GameFixture.h"
#include "foundation/core/EventManager.h"
#include "foundation/core/LocalStorage.h"
#include "modes/popups/GuideStepPopController.h"
#include "modes/popups/PausedController.h"
#include "modes/popups/ReviveTipsController.h"

namespace sl::test {
namespace {

// Creates each popup directly, drives it by taps, handler calls, the back key and stepped time,
// and reads the result from storage, the `calls` list, bus events or a counter in the callback.
// Where a popup must close by itself or resist closing, a Ref is kept beside the raw pointer,
// because it turns false once the popup is destroyed and so can still be tested.
TEST_F(GameTest, PauseAutoCheckFlipsTheStoredSwitch) {
    loadHome();
    auto* p = ui().OpenPopup<PausedController>({BoardScreenRef(game), false});
    h().advanceSeconds(0.5f);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->hintSelect->activeSelf()) << "on by default";
    tap(p->node()->find("Panel/AutoHint"));
    EXPECT_FALSE(p->hintSelect->activeSelf());
    // The default passed is the opposite of the value expected, here and two lines on, so a key
    // that was never written fails the check.
    EXPECT_FALSE(LocalStorage::GetBool(PausedController::AutoHintKey, true));
    p->onClickAutoHint();
    EXPECT_TRUE(LocalStorage::GetBool(PausedController::AutoHintKey, false));
}

TEST_F(GameTest, PauseHomeGoesHomeAndTellsTheDailyChallenge) {
    loadHome();
    int goHome = 0;
    EventManager::Instance().AddListener(EventManager::Keys::DailyChallengeGoHome,
                                         EventListener::named(this, "goHome", [&goHome](IEventParam*) { ++goHome; }));
    auto* p = ui().OpenPopup<PausedController>({BoardScreenRef(game), true});
    h().advanceSeconds(0.5f);
    calls.clear();
    p->onMain();
    EXPECT_EQ(calls.front(), "interstitial pause_click_home");
    EXPECT_TRUE(has("hideBanner")) << "onHome ran";
    EXPECT_EQ(goHome, 1);
    h().advanceSeconds(0.5f);
    EXPECT_EQ(ui().FindUI<PausedController>(), nullptr);
}

TEST_F(GameTest, GuideStepAcceptsTapsOnlyAfterItsFadeAndRunsTheActionWhenGone) {
    int done = 0;
    auto* p = ui().OpenPopup<GuideStepPopController>({Vec3{1, 2, 0}, std::function<void()>([&done] { ++done; })});
    ASSERT_NE(p, nullptr);
    Ref<GuideStepPopController> ref(p);
    EXPECT_FALSE(p->stepRoot->activeSelf());
    h().pressBack();
    p->onClick();
    h().advanceSeconds(0.3f);
    // Both attempts came at time zero. They must be dropped rather than kept for later: the popup
    // is still there at 0.3 s and at 1.5 s.
    EXPECT_TRUE(ref) << "neither the back key nor an early tap closes it";
    h().advanceSeconds(1.2f);
    EXPECT_TRUE(p->acceptsTaps());
    EXPECT_TRUE(p->stepRoot->activeSelf());
    p->onClick();
    EXPECT_EQ(done, 0);
    h().advanceSeconds(0.5f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(done, 1);
}

TEST_F(GameTest, ReviveBannerRunsItsActionOnceAtTheEnd) {
    int done = 0;
    auto* p = ReviveTipsController::createAndPopup([&done] { ++done; });
    ASSERT_NE(p, nullptr);
    Ref<ReviveTipsController> ref(p);
    h().pressBack();
    // The first three steps end at 0.7 s and the 1 s step at 1.7 s, so 1.5 s is still inside the
    // sequence. The next second passes its end at 2.15 s.
    h().advanceSeconds(1.5f);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(ref);
    h().advanceSeconds(1.f); // 0.2 + 0.3 + 0.2 + 1 + 0.2 + 0.25 s
    EXPECT_EQ(done, 1);
    p = ReviveTipsController::createAndPopup([&done] { ++done; });
    p->onClose();
    p->onClose();
    // 3 s outlasts the whole 2.15 s sequence, so `done` going from 1 to just 2 shows that neither
    // the second onClose nor the sequence's own end runs the action again.
    h().advanceSeconds(3.f);
    EXPECT_EQ(done, 2);
}

} // namespace
} // namespace sl::test
