/*
 * Tests the daily challenge calendar at two levels: its date arithmetic as plain functions, and
 * the whole tab instantiated from its layout asset. The tab tests run on a manual clock. Each sets
 * the time and marks days finished in local storage where it needs to, and only then calls load(),
 * which opens the tab in that state. After that a test taps, changes the theme or advances time,
 * and reads back cells, labels and arrows. A day's cell index is the weekday of the month's first
 * day, with Sunday as 0, plus the day number less one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "foundation/core/LocalStorage.h"
#include "foundation/core/TimeUtil.h"
#include "foundation/text/LocaleManager.h"
#include "modes/daily/DailyCalendar.h"
#include "modes/daily/DailyChallengeController.h"
#include "modes/daily/DailyChallengeHomeItem.h"
#include "modes/daily/DailyChallengeItemController.h"
#include "platform/layout/LayoutAsset.h"
#include "progress/daily/DailyChallengeManager.h"
#include "testkit/ui/UiFixture.h"

using namespace sl;
using namespace sl::test;

namespace {

// The layout is read from the source tree, so the node paths used by these tests must match the
// names in that JSON.
const std::filesystem::path kTab =
    std::filesystem::path(SUMLACE_SOURCE_DIR) / "assets/layouts/ui/dailychallenge/DailyChallengeTab.json";

// The UTC instant of a wall-clock time in a zone `offset` seconds east of UTC.
int64_t micros(int y, int m, int d, int hour, int offset) {
    // The offset is subtracted because a zone east of UTC reaches a given hour earlier: 10:00 with
    // an offset of 9 * 3600 is 01:00 UTC. The tests here pass 0 and set any zone on the clock
    // itself.
    return ((Clock::daysFromCivil(y, m, d) * 86400 + hour * 3600 - offset) * 1000000LL);
}

} // namespace

TEST(DailyCalendar, MonthShapeAndCellSize) {
    // totalDays is the distance from the first day to the last, so it is one less than the month's
    // length: 29 for June's 30 days.
    struct Case { int y, m, firstDayOfWeek, totalDays; float cellHeight; };
    const Case cases[] = {
        {2023, 6, 4, 29, 106.f},  // June 2023: Thursday, 30 days
        {2024, 2, 4, 28, 106.f},  // leap February
        {2023, 2, 3, 27, 106.f},
        {2026, 2, 0, 27, 106.f},  // 28 days from a Sunday
        {2024, 3, 5, 30, 96.f},   // 31 days from a Friday: six weeks
    };
    for (const auto& c : cases) {
        const CivilTime first = daily::monthFirst(daily::date(c.y, c.m, 15));
        const int total = static_cast<int>(daily::daysBetween(first, daily::monthLast(first)));
        EXPECT_EQ(first.weekday, c.firstDayOfWeek) << c.y << "-" << c.m;
        EXPECT_EQ(total, c.totalDays) << c.y << "-" << c.m;
        // The height depends on how many weeks the month touches. June 2023 needs 4 + 30 = 34
        // cells and fits five rows of seven at 106, while March 2024 needs 5 + 31 = 36, a sixth
        // row, and drops to 96.
        EXPECT_EQ(daily::cellSize(first.weekday, total).y, c.cellHeight) << c.y << "-" << c.m;
    }
    // The result is the first of the target month, whatever day went in, so the 31st never has to
    // be fitted into a shorter month.
    EXPECT_EQ(daily::addMonths(daily::date(2023, 12, 31), 2), daily::date(2024, 2, 1));
    EXPECT_EQ(daily::addMonths(daily::date(2024, 1, 31), -1), daily::date(2023, 12, 1));
}

TEST(DailyCalendar, RecommendsTheLatestOpenDayOfTheMonth) {
    const CivilTime today = daily::date(2024, 3, 10);
    std::set<int> done;
    // Looks at the day number alone, which is enough because each search below ends within one
    // month. It holds done by reference, so refilling the set changes its answers.
    auto finished = [&done](const CivilTime& d) { return done.count(d.day) > 0; };
    // This month: from today back.
    done = {9, 10};
    EXPECT_EQ(daily::recommendDate(daily::date(2024, 3, 1), today, finished), daily::date(2024, 3, 8));
    // Every day up to today finished: today itself.
    done.clear();
    for (int d = 1; d <= 10; ++d) done.insert(d);
    EXPECT_EQ(daily::recommendDate(daily::date(2024, 3, 1), today, finished), today);
    // A past month: from its last day back.
    done.clear();
    for (int d = 20; d <= 31; ++d) done.insert(d);
    // Days 31 down to 20 are finished, so the search stops at the 19th; today, in March, plays no
    // part.
    EXPECT_EQ(daily::recommendDate(daily::date(2024, 1, 1), today, finished), daily::date(2024, 1, 19));
}

// Fixture that owns the manual clock and the tab node. The default time is 20 June 2023, 10:00
// UTC; a test wanting another day moves the clock before load().
class DailyTabTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        clock = std::make_shared<ManualClock>(micros(2023, 6, 20, 10, 0), 0);
        scope = std::make_unique<ScopedClock>(clock);
    }
    void TearDown() override {
        // The tab is let go first, while the manual clock and the base fixture's scene are still
        // in place.
        _tab = {};
        scope.reset();
        UiTest::TearDown();
    }
    // Builds the tab under the scene layer, initialises it and runs one frame so that the state
    // can be read. The controller belongs to the node held in _tab.
    DailyChallengeController& load() {
        std::string error;
        auto layout = LayoutAsset::load(kTab, ComponentRegistry::global(), &error);
        EXPECT_TRUE(layout) << error;
        _tab = Ref<Node>(layout->instantiate(layer("SceneLayer")));
        auto* c = _tab->getComponent<DailyChallengeController>();
        c->init(nullptr);
        h().frame();
        return *c;
    }
    // A stored -1 under the day's key is what the calendar reads as finished.
    static void finish(int y, int m, int d) { LocalStorage::SetInt(DailyChallengeManager::dayKey(daily::date(y, m, d)), -1); }
    // Like text() below, this uses the found node directly, so the path must exist in the layout.
    bool buttonOn(const char* path) { return _tab->find(path)->activeSelf(); }
    std::string text(const char* path) { return _tab->find(path)->getComponent<Text>()->text(); }

    std::shared_ptr<ManualClock> clock;
    std::unique_ptr<ScopedClock> scope;
    Ref<Node> _tab;
};

TEST_F(DailyTabTest, JuneTwentyThreeFillsThirtyCellsFromIndexFourAndStopsTheArrows) {
    DailyChallengeController& tab = load();
    int shown = 0, firstShown = -1;
    for (const auto& cell : tab.items())
        if (cell->shown()) {
            if (firstShown < 0) firstShown = cell->index();
            ++shown;
        }
    EXPECT_EQ(shown, 30);
    // 1 June 2023 is a Thursday, so cells 0 to 3 stay empty and the month fills 4 to 33.
    EXPECT_EQ(firstShown, 4);
    EXPECT_EQ(tab.calendarLayout->cellSize, Vec2(120.f, 106.f));
    EXPECT_EQ(text("Trophy/Complete"), "0/30");
    EXPECT_FALSE(buttonOn("BtnLeft"));
    EXPECT_FALSE(buttonOn("BtnRight"));
    // The handler is called directly, past the hidden arrow, to show that it holds the month limit
    // by itself.
    tab.onClickLeft();
    EXPECT_EQ(tab.selectMonth(), daily::date(2023, 6, 1));
    EXPECT_EQ(tab.selectDayItem()->getDate(), daily::date(2023, 6, 20));

    // A future day ignores taps.
    tab.items()[4 + 24]->onClick();
    EXPECT_EQ(tab.selectDayItem()->getDate(), daily::date(2023, 6, 20));
    EXPECT_TRUE(tab.items()[4 + 24]->futureFlag());
}

TEST_F(DailyTabTest, TheLeftArrowHidesWhenTheClockIsBeforeTheCalendarStarts) {
    // November 2022 lies before the first month on offer, so the tab must neither show the arrow
    // nor step further back.
    clock->setMicros(micros(2022, 11, 5, 10, 0));
    DailyChallengeController& tab = load();
    EXPECT_FALSE(buttonOn("BtnLeft"));
    const CivilTime shown = tab.selectMonth();
    tab.onClickLeft();
    EXPECT_EQ(tab.selectMonth(), shown);
}

TEST_F(DailyTabTest, TheStartButtonFollowsTheSelectedDay) {
    clock->setMicros(micros(2024, 3, 10, 10, 0));
    for (int d = 1; d <= 10; ++d) finish(2024, 3, d);
    DailyChallengeController& tab = load();
    // Every day up to today finished: today is selected, shown finished, and cannot start.
    EXPECT_EQ(tab.selectDayItem()->getDate(), daily::date(2024, 3, 10));
    EXPECT_EQ(text("BtnStart/Label"), LocaleManager::L(EnumTextKey::common_completed));
    EXPECT_FALSE(tab.btnStart->isInteractable());
    EXPECT_TRUE(buttonOn("BtnLeft"));
    tab.onClickLeft();
    EXPECT_EQ(tab.selectMonth(), daily::date(2024, 2, 1));
    // No February day is finished, so the search from the month's end stops at once on the 29th.
    EXPECT_EQ(tab.selectDayItem()->getDate(), daily::date(2024, 2, 29));
    EXPECT_EQ(text("BtnStart/Label"), LocaleManager::L(EnumTextKey::common_play));
    EXPECT_TRUE(tab.btnStart->isInteractable());
    EXPECT_TRUE(buttonOn("BtnRight"));
}

TEST_F(DailyTabTest, TheLocalDateDecidesTodayWhereItDiffersFromUtc) {
    // 20:00 UTC on 30 June is already 1 July at UTC+9.
    clock->setMicros(micros(2023, 6, 30, 20, 0));
    // The instant stays the same and only the zone moves. Taking today from UTC would open June
    // instead of July.
    clock->setOffset(9 * 3600);
    DailyChallengeController& tab = load();
    EXPECT_EQ(tab.selectMonth(), daily::date(2023, 7, 1));
    EXPECT_EQ(tab.selectDayItem()->getDate(), daily::date(2023, 7, 1));
    EXPECT_EQ(DailyChallengeManager::dayKey(TimeUtil::getToday()), "Daily_20230701");
    EXPECT_FALSE(tab.items()[6]->futureFlag()); // 1 July, a Saturday
    EXPECT_TRUE(tab.items()[7]->futureFlag());
}

TEST_F(DailyTabTest, AFullMonthFliesTheMedalsAndBlocksTouchesUntilTheEnd) {
    clock->setMicros(micros(2024, 2, 29, 10, 0));
    // All 29 days are needed for a full month, and the clock stands on the last one so that none
    // is still in the future.
    for (int d = 1; d <= 29; ++d) finish(2024, 2, d);
    DailyChallengeController& tab = load();
    tab.refreshCalendar(true, nullptr);
    EXPECT_TRUE(tab.flying());
    EXPECT_TRUE(ui().isTouchForbidden());
    h().advanceSeconds(1.0f);
    EXPECT_TRUE(tab.flying());
    // Three seconds in all: the flight outlasts the first, and by the end the touch block must be
    // lifted too, or the screen would stay dead.
    h().advanceSeconds(2.0f);
    EXPECT_FALSE(tab.flying());
    EXPECT_FALSE(ui().isTouchForbidden());
    EXPECT_EQ(tab.trophyImage->color(), Color(1, 1, 1, 1));
}

TEST(DailyHomeItem, AnEmptyFillWithNoProgress) {
    // Progress is a percentage, and a negative value gives an empty bar just as 0 does.
    EXPECT_EQ(DailyChallengeHomeItem::fillFor(-1), 0.f);
    EXPECT_EQ(DailyChallengeHomeItem::fillFor(0), 0.f);
    EXPECT_FLOAT_EQ(DailyChallengeHomeItem::fillFor(40), 0.4f);
}

TEST_F(DailyTabTest, AFutureDayKeepsItsColourThroughAThemeChangeAndAPastMonthItsNormalOne) {
    clock->setMicros(micros(2024, 3, 10, 10, 0));
    DailyChallengeController& tab = load();
    // Cell objects are reused from month to month, so this pointer stays good after the arrow is
    // tapped, while the date and future flag behind it change.
    DailyChallengeItemController* later = tab.items()[5 + 19].get(); // 20 March: March 2024 starts on a Friday
    ASSERT_TRUE(later->futureFlag());
    ThemeManager::Instance().changeTheme(Theme::DarkMode);
    h().frame();
    // A theme change recolours the cell by its future flag; applying the normal colour to every
    // cell would fail here.
    EXPECT_EQ(later->dateLabel->color(), DailyChallengeItemController::futureColor(Theme::DarkMode));
    tab.onClickLeft(); // February 2024 starts on a Thursday: the same cell is 21 February
    EXPECT_FALSE(later->futureFlag());
    EXPECT_EQ(later->dateLabel->color(), DailyChallengeItemController::normalColor(Theme::DarkMode));
    ThemeManager::Instance().changeTheme(Theme::LightMode);
    h().frame();
    EXPECT_EQ(later->dateLabel->color(), DailyChallengeItemController::normalColor(Theme::LightMode));
}
