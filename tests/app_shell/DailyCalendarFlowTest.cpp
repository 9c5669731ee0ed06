// A day played from the daily calendar: the start button starts the selected day's board from
// the calendar, the win's result screen goes back to it, and the calendar and the home card show
// the day finished.
#include "GameSceneFixture.h"

#include "foundation/core/TimeUtil.h"
#include "modes/daily/DailyChallengeController.h"
#include "modes/daily/DailyChallengeHomeItem.h"
#include "modes/daily/DailyChallengeItemController.h"
#include "modes/result/DailyChallengeCompleteController.h"
#include "testkit/FakeSeams.h"

namespace sl::test {
namespace {

// Runs the scene against a fake ad service whose calls are kept as text in adCalls, so a test can
// check which ads were asked for as well as what the screens show.
class DailyCalendarFlow : public GameSceneTest {
protected:
    void SetUp() override {
        // The base set-up runs first, and the fake goes in after it, so it is the service in place
        // when the test body starts.
        GameSceneTest::SetUp();
        // An interstitial that never ends: the board must start without waiting for it.
        ads = std::make_shared<FakeAds>([this](std::string call) { adCalls.push_back(std::move(call)); });
        ads->holdInterstitials = true;
        Seams::setAds(ads);
    }
    std::shared_ptr<FakeAds> ads;
    std::vector<std::string> adCalls;
    // Looks the calendar up under its holder node at each call and gives null when none is found,
    // so the test calls it after opening the tab and checks the result.
    DailyChallengeController* calendar() const {
        auto found = game()->dailyChallengeController->getComponentsInChildren<DailyChallengeController>(false);
        return found.empty() ? nullptr : found.front();
    }
    DailyChallengeHomeItem* card() const { return game()->dailyChallengeHomeItem->getComponent<DailyChallengeHomeItem>(); }
};

TEST_F(DailyCalendarFlow, ADayPlayedFromTheCalendarComesBackToItFinished) {
    DailyChallengeHomeItem* home = card();
    ASSERT_NE(home, nullptr);
    // The card's state before play is checked so that the opposite values at the end prove the win
    // changed them.
    EXPECT_TRUE(home->playButton->activeSelf());
    EXPECT_FALSE(home->finishLabel->activeSelf());

    tapPath(game()->bottomNode.get(), "TabDaily/Button");
    _h->advanceSeconds(0.5f);
    DailyChallengeController* tab = calendar();
    ASSERT_NE(tab, nullptr);
    // No day is tapped first: the calendar has to open with today already selected.
    DailyChallengeItemController* today = tab->selectDayItem();
    ASSERT_NE(today, nullptr);
    // The date is copied out here because it is needed again after the win, when the selected item
    // is looked up afresh.
    const CivilTime day = today->getDate();
    EXPECT_EQ(DailyChallengeManager::dayKey(day), DailyChallengeManager::dayKey(TimeUtil::getToday()));

    tap(tab->btnStart->node());
    _h->advanceSeconds(1.5f);
    ASSERT_TRUE(board()->node()->activeInHierarchy());
    ASSERT_TRUE(board()->isDailyChallenge());
    // The cast gives the calendar's address as an IBoardScreen, the interface through which the
    // board knows its screen, so the two pointers compare as the same type.
    EXPECT_EQ(board()->screen().get(), static_cast<IBoardScreen*>(tab)) << "the board came from the calendar";
    // The count must be exactly one: a missing request fails, and so does a repeated one.
    EXPECT_EQ(std::count(adCalls.begin(), adCalls.end(), "interstitial daily_challenge_start"), 1)
        << "asked for, not awaited";

    solve();
    ASSERT_TRUE(board()->isWon());
    _h->advanceSeconds(1.5f);
    auto* result = UIManager::Instance()->FindUI<DailyChallengeCompleteController>();
    ASSERT_NE(result, nullptr);
    tap(result->node()->find("Screen/Content/Root/BottomNode/BtnHome"));
    _h->advanceSeconds(3.f);

    EXPECT_FALSE(board()->node()->activeInHierarchy());
    EXPECT_EQ(game()->bottomIndex(), 1) << "back on the calendar";
    EXPECT_TRUE(DailyChallengeManager::Instance().isLevelFinish(day));
    // The selected item is asked for again instead of reusing today, so the check does not depend
    // on the calendar keeping the same item objects through the game.
    ASSERT_NE(tab->selectDayItem(), nullptr);
    EXPECT_TRUE(tab->selectDayItem()->passedDayImage->activeSelf()) << "the day is marked finished";
    // With the finished day still selected, the start button must be off, so the day cannot be
    // started again from here.
    EXPECT_FALSE(tab->btnStart->isInteractable());
    EXPECT_TRUE(home->finishLabel->activeSelf());
    EXPECT_TRUE(home->finishIcon->activeSelf());
    EXPECT_FALSE(home->playButton->activeSelf());
    EXPECT_FALSE(home->progressNode->activeSelf());
}

} // namespace
} // namespace sl::test
