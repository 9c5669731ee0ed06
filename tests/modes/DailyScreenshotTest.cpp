// The daily tab (a month half done, a full month), the home card and the info popup drawn
// headless on a phone and a tablet in both themes, on a fixed date; the PNGs go to the build
// folder (screenshots/) for people to look at, and pixel probes check the looks that matter.
#include <cmath>
#include <memory>

#include "GameFixture.h"
#include "foundation/core/LocalStorage.h"
#include "foundation/look/ThemeManager.h"
#include "foundation/ui/guide/GuideUtil.h"
#include "modes/daily/DailyCalendar.h"
#include "modes/daily/DailyChallengeAchievementController.h"
#include "modes/daily/DailyChallengeController.h"
#include "modes/daily/DailyChallengeInfoController.h"
#include "modes/daily/DailyChallengeItemController.h"
#include "modes/daily/DailyScreens.h"
#include "platform/render/SpriteAtlas.h"
#include "progress/daily/DailyChallengeManager.h"
#include "testkit/RenderTestEnv.h"

namespace sl::test {
namespace {

using Shot = ThemedShot;

// Stores -1 straight under the key the manager builds for that date, which is how these tests make
// a day count as finished without playing it.
void finish(int y, int m, int d) { LocalStorage::SetInt(DailyChallengeManager::dayKey(daily::date(y, m, d)), -1); }

class DailyShot : public GameTest, public ::testing::WithParamInterface<Shot> {
protected:
    // The order matters: the base SetUp builds the world and the scene from the screen size, so
    // the size is set first, and the clock can be moved only once the harness exists. The stored
    // days come before loadHome and initDailyTab, so the calendar finds them when it is built.
    void SetUp() override {
        screenWidth = GetParam().w;
        screenHeight = GetParam().h;
        GameTest::SetUp();
        // 16 March 2024, 10:00 local.
        h().clock().setMicros((Clock::daysFromCivil(2024, 3, 16) * 86400 + 36000) * 1000000LL);
        usePictureLook();
        if (GetParam().dark) ThemeManager::Instance().changeTheme(Theme::DarkMode);
        // March is left partly done: days 1 to 8 are finished and day 12 is started with a
        // progress of 40. February gets 29 finished days because 2024 is a leap year; 28 would
        // leave the month one day short.
        for (int d = 1; d <= 8; ++d) finish(2024, 3, d);
        LocalStorage::SetInt("Daily_20240312", 2);
        DailyChallengeManager::Instance().updateDailyProgress("Daily_20240312", 40);
        for (int d = 1; d <= 29; ++d) finish(2024, 2, d);
        loadHome();
        _part = DailyScreens::install(game);
        _part->initDailyTab();
        _part->initDailyHomeItem();
        h().advanceSeconds(0.3f);
    }
    // Runs one frame before drawing so that pending changes reach the picture. The name carries
    // theme and size, for example daily_tab_dark_1080x1920.png, so the four parameter sets do not
    // overwrite each other's files.
    PixelBuffer shoot(const std::string& name) {
        sharedText().installMeasureHook();
        h().frame();
        return shootScene(h().scene(), screenWidth, screenHeight,
                          name + (GetParam().dark ? "_dark_" : "_") + std::to_string(screenWidth) + "x" +
                              std::to_string(screenHeight) + ".png");
    }
    DailyChallengeController& calendar() { return *_part->calendar(); }

    std::shared_ptr<DailyScreens> _part;
};

TEST_P(DailyShot, HalfDoneAndFullMonths) {
    game->onClickDailyChallenge();
    h().advanceSeconds(0.5f);
    PixelBuffer px = shoot("daily_tab");
    DailyChallengeItemController* today = calendar().selectDayItem();
    ASSERT_NE(today, nullptr);
    EXPECT_EQ(today->getDate(), daily::date(2024, 3, 16));
    EXPECT_TRUE(colorNear(pixelOf(px, today->selectImage.get()), Color::hex(0x3D7BF0))) << "today is ringed";
    // Probes 200 units left of the button's centre and expects the same blue as today's ring.
    EXPECT_TRUE(colorNear(pixelOf(px, calendar().btnStart->node(), {-200, 0}), Color::hex(0x3D7BF0)));

    // One step left goes from March to February, the full month: with no day left to play the
    // start button is disabled, and the trophy is drawn untinted.
    calendar().onClickLeft();
    h().advanceSeconds(0.1f);
    px = shoot("daily_tab_full_month");
    EXPECT_FALSE(calendar().btnStart->isInteractable());
    EXPECT_EQ(calendar().trophyImage->color(), Color(1, 1, 1, 1));
}

TEST_P(DailyShot, HomeCardAndInfoPopup) {
    shoot("daily_home_card");
    auto* info = DailyChallengeInfoController::createAndPopup();
    ASSERT_NE(info, nullptr);
    h().advanceSeconds(0.6f);
    shoot("daily_info");
    // A single step right reaches index 1 and hides the right arrow, so the popup has two pages.
    info->onClickRight();
    EXPECT_EQ(info->index(), 1);
    EXPECT_TRUE(info->btnLeft->activeSelf());
    EXPECT_FALSE(info->btnRight->activeSelf());
    shoot("daily_info_page2");
}

TEST_P(DailyShot, TrophyPopupTabs) {
    // Stored before the popup is created, so the activity tab has entries from two different
    // months to show.
    LocalStorage::SetString("ActivityAchievement", R"([{"key": "xmas_1", "time": "20/12/2023"},
        {"key": "xmas_2", "time": "22/12/2023"}, {"key": "spring_1", "time": "03/03/2024"}])");
    auto* popup = DailyChallengeAchievementController::createAndPopup();
    ASSERT_NE(popup, nullptr);
    h().advanceSeconds(0.8f);
    shoot("trophy_daily");
    EXPECT_EQ(popup->dailyLabel->color(), Color(1, 1, 1, 1));
    popup->onClickActivity();
    h().advanceSeconds(0.5f);
    shoot("trophy_activity");
    EXPECT_EQ(popup->activityLabel->color(), Color(1, 1, 1, 1));
}

INSTANTIATE_TEST_SUITE_P(Screens, DailyShot,
                         ::testing::Values(Shot{1080, 1920, false}, Shot{1080, 1920, true}, Shot{1536, 2048, false},
                                           Shot{1536, 2048, true}),
                         [](const auto& info) {
                             // Test names must be unique and may hold only letters, digits and
                             // underscores, hence names such as 1536x2048_dark.
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h) +
                                    (info.param.dark ? "_dark" : "_light");
                         });

} // namespace
} // namespace sl::test
