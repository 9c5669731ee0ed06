// The daily and post-card result screens: what they show, the interstitial, and their way out
// (the coin flying onto the day, the post-card page's event).
#include <gtest/gtest.h>

#include "ResultScreenFixture.h"
#include "modes/result/DailyChallengeCompleteController.h"
#include "modes/result/PostCardLevelCompleteController.h"
#include "foundation/core/EventManager.h"
#include "foundation/look/ThemeManager.h"
#include "platform/core/Clock.h"
#include "platform/scene/Node.h"

using namespace sl;
using namespace sl::test;

// Fixture that adds both completion events to the call record, so a test can count them beside the
// calls made to the home screen and the ads.
class DailyComplete : public ResultScreenTest {
protected:
    void SetUp() override {
        ResultScreenTest::SetUp();
        for (const char* e : {EventManager::Keys::DailyChallengeComplete, EventManager::Keys::PostCardLevelComplete}) {
            // The listener keeps its own copy of the name, since the callback runs long after this
            // loop has ended.
            const std::string name = e;
            EventListener l;
            l.target = this;
            l.operation = name;
            l.callback = [this, name](IEventParam*) { calls.push_back("event " + name); };
            EventManager::Instance().AddListener(name, l);
        }
    }
    // 2024-03-09, midday local time.
    int64_t day() const { return Clock::utcMillisFromLocal({2024, 3, 9, 12, 0, 0, 0}); }
};

TEST_F(DailyComplete, OpeningShowsTheDayAndSelectsTheDailyTabBehind) {
    auto* s = DailyChallengeCompleteController::createAndPopup(nullptr, nullptr, day(), 4, 61);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->tipLabel->text(), "You completed the March 9 challenge!");
    // The 61 seconds passed in appear as minutes and seconds, and difficulty 4 reads as Expert.
    EXPECT_EQ(s->timeLabel->text(), "01:01");
    EXPECT_EQ(s->difficultLabel->text(), "Expert");
    EXPECT_EQ(count("onClickDailyChallenge"), 1);
    h().advanceSeconds(1.05f);
    EXPECT_EQ(count("interstitial complete_click_main"), 1) << "the daily screen has no prompts";
}

TEST_F(DailyComplete, TheHoleIsCentredOnTheCoin) {
    auto* s = DailyChallengeCompleteController::createAndPopup(nullptr, nullptr, day(), 1, 5);
    ASSERT_NE(s, nullptr);
    Node* coin = s->coinAnimNode.get();
    // The coin and the hole live in different spaces: the coin's centre goes to world space first,
    // then into the main canvas, where the hole is measured.
    const Vec3 c = coin->transformPoint({coin->rect().center(), 0});
    const Vec2 canvasPoint = mainRoot()->inverseTransformPoint(c).xy();
    EXPECT_NEAR(s->holeCenter().x, canvasPoint.x, 0.5f);
    EXPECT_NEAR(s->holeCenter().y, canvasPoint.y, 0.5f);
    EXPECT_NEAR(s->targetCenter().y, canvasPoint.y, 0.5f);
}

TEST_F(DailyComplete, HomeHidesTheBoardAtOnceThenTheCoinFliesOntoTheDay) {
    const Vec3 dayCell{2.f, 3.f, 0};
    homeParts.daily->dayPosition = dayCell;
    auto* s = DailyChallengeCompleteController::createAndPopup(nullptr, nullptr, day(), 2, 30);
    h().advanceSeconds(0.3f);
    Node* coin = s->coinAnimNode.get();
    const float startY = coin->localPosition().y;
    Vec3 landed{};
    float landedScale = 0;
    EventListener probe;
    // The address serves only to identify this listener, apart from the one added in SetUp.
    probe.target = &landed;
    probe.operation = "probe";
    // Position and scale are taken at the moment the event fires, because the screen and its coin
    // are gone by the end of the test.
    probe.callback = [&](IEventParam*) {
        landed = coin->position();
        landedScale = coin->localScale().x;
    };
    EventManager::Instance().AddListener(EventManager::Keys::DailyChallengeComplete, probe);
    tap(s->node()->find("Screen/Content/Root/BottomNode/BtnHome"));
    // Both calls must be recorded before any of the animation time below has passed.
    EXPECT_EQ(count("hideMergeMain"), 1);
    EXPECT_EQ(count("hideDailySelectItem"), 1);
    // fade 0.5 + pause 0.3 + hole 0.5, then the coin rises 160 in 0.3 s.
    h().advanceSeconds(1.57f);
    // The steps before the rise take 1.3 s, so at 1.57 s the coin is 0.27 s into its 0.3 s climb,
    // near the top but not quite there; hence the tolerance of 12.
    EXPECT_NEAR(coin->localPosition().y, startY + 160.f, 12.f);
    EXPECT_FALSE(has("event DailyChallengeComplete"));
    h().advanceSeconds(0.65f);
    // At 2.22 s the flight is over, and the coin has shrunk to 0.3 of its size on the day's cell.
    EXPECT_NEAR(landed.x, dayCell.x, 0.01f);
    EXPECT_NEAR(landed.y, dayCell.y, 0.01f);
    EXPECT_NEAR(landedScale, 0.3f, 0.01f);
    EXPECT_EQ(count("event DailyChallengeComplete"), 1);
    EXPECT_EQ(count("onHome"), 1);
    h().advanceSeconds(0.5f);
    EXPECT_EQ(ui().FindUI<DailyChallengeCompleteController>(), nullptr);
}

TEST_F(DailyComplete, PostCardBackFiresItsEventAndGoesHome) {
    auto* s = PostCardLevelCompleteController::createAndPopup(nullptr, nullptr, solvedBoard(9), 1, 40, SpriteRef{});
    ASSERT_NE(s, nullptr);
    // That is 81 - 16 = 65 grid items for the board of size 9.
    EXPECT_EQ(s->contentNode->getComponentsInChildren<GridItem>(true).size(), 9u * 9 - 16);
    h().advanceSeconds(1.05f);
    EXPECT_EQ(count("interstitial complete_click_main"), 1);
    tap(s->node()->find("Screen/Content/Root/BottomNode/BtnBack"));
    // The second tap comes while the screen is already leaving, and must not fire the event or go
    // home again: both counts below stay at 1.
    tap(s->node()->find("Screen/Content/Root/BottomNode/BtnBack"));
    h().advanceSeconds(0.85f);
    EXPECT_EQ(count("event PostCardLevelComplete"), 1);
    EXPECT_EQ(count("onHome"), 1);
    h().advanceSeconds(0.8f);
    // The event and the way home come first; the screen itself is gone only after a further 0.8 s.
    EXPECT_EQ(ui().FindUI<PostCardLevelCompleteController>(), nullptr);
}

TEST_F(DailyComplete, PostCardBackgroundOnlyInTheLightTheme) {
    const SpriteRef bg{"result_atlas", "light_rays"};
    auto* light = PostCardLevelCompleteController::createAndPopup(nullptr, nullptr, solvedBoard(7), 1, 1, bg);
    EXPECT_EQ(light->backgroundImage->sprite(), "light_rays");
    // The first screen is removed before the theme changes, so the second is opened afresh in the
    // dark theme.
    light->DestroySelf();
    ThemeManager::Instance().changeTheme(Theme::DarkMode);
    auto* dark = PostCardLevelCompleteController::createAndPopup(nullptr, nullptr, solvedBoard(7), 1, 1, bg);
    EXPECT_TRUE(dark->backgroundImage->sprite().empty()) << "the dark theme keeps the layout's background";
    // The theme is held by the manager, not by these screens, so it is set back to light here.
    ThemeManager::Instance().changeTheme(Theme::LightMode);
}
