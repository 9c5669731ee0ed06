/*
 * Checks the statistics page against figures produced through the real StatisticsManager. The
 * fixture loads the page's layout under the scene layer. Most tests then initialise the manager,
 * record games, call refreshUI and read the labels by their node paths. Taps on tabs, difficulties
 * and reset buttons go through the UI, and time is advanced wherever a slide or a popup has to
 * finish. The manager, the local storage and the device helper are shared state, so recording must
 * come before the refresh that is meant to show it.
 */
#include <gtest/gtest.h>

#include "foundation/core/DeviceHelper.h"
#include "foundation/core/LocalStorage.h"
#include "platform/device/DeviceInfo.h"
#include "foundation/ui/dialogs/ConfirmController.h"
#include "testkit/ui/UiFixture.h"
#include "progress/daily/DailyChallengeManager.h"
#include "modes/statistics/StatisticsController.h"
#include "progress/statistics/StatisticsManager.h"
#include "platform/layout/LayoutAsset.h"

using namespace sl;
using namespace sl::test;

namespace {

const std::filesystem::path kLayout = std::filesystem::path(SUMLACE_SOURCE_DIR) / "assets/layouts/ui/statistics/StatisticsTab.json";
// Seconds to wait for a slide of the cursor or panes, or for the confirm popup to open or close,
// before positions are read or buttons tapped.
constexpr float kMoved = 0.45f;

class StatisticsTabTest : public UiTest {
protected:
    // The base SetUp must run first, because it provides the layer under which the page is
    // instantiated. A layout that fails to load stops the test here with the loader's message.
    void SetUp() override {
        UiTest::SetUp();
        std::string error;
        auto layout = LayoutAsset::load(kLayout, ComponentRegistry::global(), &error);
        ASSERT_TRUE(layout) << error;
        Node* tab = layout->instantiate(layer("SceneLayer"));
        ASSERT_NE(tab, nullptr);
        _tab = Ref<Node>(tab);
    }

    StatisticsController& tab() { return *_tab->getComponent<StatisticsController>(); }
    // A wrong path is reported as a failure and gives an empty string, so the comparison in the
    // test fails as well instead of crashing on a null node.
    std::string label(const char* path) {
        Node* n = _tab->find(path);
        EXPECT_NE(n, nullptr) << path;
        return n ? n->getComponent<Text>()->text() : std::string();
    }
    Node* node(const char* path) { return _tab->find(path); }
    void tapPath(const char* path) { tap(node(path)); }
    // The confirm popup must already be open and at rest, so callers wait kMoved after tapping a
    // reset button. The wait at the end lets it close before the page is read or tapped again.
    void answerConfirm(bool yes) {
        auto* confirm = ui().FindUI<ConfirmController>();
        ASSERT_NE(confirm, nullptr);
        tap(confirm->node()->find(yes ? "Panel/Buttons/BtnYes" : "Panel/Buttons/BtnNo"));
        h().advanceSeconds(kMoved);
    }

    Ref<Node> _tab;
};

// A win is an enter followed by a complete, and a loss is an enter with nothing after it. Three
// win times and 5 losses therefore give 8 started and 3 won.
void playClassic(int difficult, const std::vector<int>& winTimes, int losses) {
    auto& s = StatisticsManager::Instance();
    for (int t : winTimes) {
        s.classicLevelEnter(difficult);
        s.classicLevelComplete(difficult, t);
    }
    for (int i = 0; i < losses; ++i) s.classicLevelEnter(difficult);
}

} // namespace

TEST_F(StatisticsTabTest, ShowsTheClassicFiguresOfTheChosenDifficulty) {
    StatisticsManager::Instance().init();
    playClassic(1, {100, 50, 30}, 5); // 3 of 8
    playClassic(2, {75}, 7);          // 1 of 8
    h().frame();
    tab().refreshUI();
    EXPECT_EQ(label("Content/Classic/Games/Started/Value"), "8");
    EXPECT_EQ(label("Content/Classic/Games/Won/Value"), "3");
    // 3 of 8 is 37.5 percent, shown as 38. The average covers the wins only: (100 + 50 + 30) / 3 =
    // 60 s.
    EXPECT_EQ(label("Content/Classic/Games/Rate/Value"), "38%");
    EXPECT_EQ(label("Content/Classic/Time/Fast/Value"), "00:30");
    EXPECT_EQ(label("Content/Classic/Time/Average/Value"), "01:00");

    tapPath("Content/Classic/DiffBar/Diff2");
    EXPECT_EQ(tab().classicDifficult(), 2);
    // 1 of 8 is 12.5 percent and shows as 12, while 37.5 above shows as 38: halves go to the even
    // neighbour. Plain rounding up would give 13 here.
    EXPECT_EQ(label("Content/Classic/Games/Rate/Value"), "12%");
    EXPECT_EQ(label("Content/Classic/Time/Average/Value"), "01:15");
    EXPECT_EQ(node("Content/Classic/DiffBar/Diff2/Label")->getComponent<Text>()->font(), "CustomFont");
    EXPECT_EQ(node("Content/Classic/DiffBar/Diff1/Label")->getComponent<Text>()->font(), "CustomFont_Thin");
    h().advanceSeconds(kMoved);
    EXPECT_NEAR(node("Content/Classic/DiffBar/Cursor")->localPosition().x, -110.f, 0.5f);

    tapPath("Content/Classic/DiffBar/Diff4");
    // Difficulty 4 was never played. With no games the rate must be 0% rather than a division by
    // zero, and with no wins there is no fastest time to show.
    EXPECT_EQ(label("Content/Classic/Games/Started/Value"), "0");
    EXPECT_EQ(label("Content/Classic/Games/Rate/Value"), "0%");
    EXPECT_EQ(label("Content/Classic/Time/Fast/Value"), "--:--");
}

TEST_F(StatisticsTabTest, ShowsTheDailyAndEndlessFigures) {
    // The two months stored here are the two trophies expected below. They are written before
    // init() so that they are in place when the manager starts.
    LocalStorage::SetString("finishMonth", R"({"2025-01":1,"2025-03":1})");
    auto& s = StatisticsManager::Instance();
    s.init();
    s.dailyLevelEnter();
    // The two wins pass opposite flags, so exactly one of them counts as free of mistakes. Their
    // times average (120 + 61) / 2 = 90.5 s, which shows as 01:30.
    s.dailyLevelComplete(true, 120);
    s.dailyLevelEnter();
    s.dailyLevelComplete(false, 61);
    // A third game is entered and left open. It lowers the rate to 2 of 3, shown as 67%, but does
    // not break the streak of 2.
    s.dailyLevelEnter();
    s.setEndlessCurLevel(1);
    s.setEndlessCurLevel(4);
    s.setEndlessCurScore(250);
    // Going back to level 0 resets the current progress only: the best level stays 4, and both
    // scores stay 250.
    s.setEndlessCurLevel(0);
    h().frame();
    tab().refreshUI();
    EXPECT_EQ(label("Content/Daily/Trophies/Won/Value"), "2");
    EXPECT_EQ(label("Content/Daily/Games/Started/Value"), "3");
    EXPECT_EQ(label("Content/Daily/Games/Won/Value"), "2");
    EXPECT_EQ(label("Content/Daily/Games/Rate/Value"), "67%");
    EXPECT_EQ(label("Content/Daily/Games/NoMistake/Value"), "1");
    EXPECT_EQ(label("Content/Daily/Time/Fast/Value"), "01:01");
    EXPECT_EQ(label("Content/Daily/Time/Average/Value"), "01:30");
    EXPECT_EQ(label("Content/Daily/Streaks/Best/Value"), "2");
    EXPECT_EQ(label("Content/Daily/Streaks/Current/Value"), "2");
    EXPECT_EQ(label("Content/Endless/Games/Started/Value"), "1");
    EXPECT_EQ(label("Content/Endless/Progress/Best/Value"), "4");
    EXPECT_EQ(label("Content/Endless/Progress/Current/Value"), "0");
    EXPECT_EQ(label("Content/Endless/Scores/Best/Value"), "250");
    EXPECT_EQ(label("Content/Endless/Scores/Current/Value"), "250");
}

TEST_F(StatisticsTabTest, TabsSlideThePanesAndColourTheirTexts) {
    StatisticsManager::Instance().init();
    h().frame();
    tab().refreshUI();
    EXPECT_NEAR(node("TabBack/Cursor")->localPosition().x, -293.f, 0.01f);
    // Panes lie side by side, one design width of 960 apart. With the third tab chosen the first
    // pane therefore ends at -1920 and the third at 0.
    EXPECT_NEAR(node("Content/Daily")->localPosition().x, 960.f, 0.01f);

    tapPath("TabBack/Tab3");
    // Tab nodes are numbered from 1 but the index starts at 0, so Tab3 is index 2.
    EXPECT_EQ(tab().tabIndex(), 2);
    EXPECT_EQ(node("TabBack/Tab3/Label")->getComponent<Text>()->color().r, 1.f) << "colours change at once";
    EXPECT_NEAR(node("TabBack/Tab1/Label")->getComponent<Text>()->color().r, 172 / 255.f, 1e-4f);
    h().advanceSeconds(kMoved);
    EXPECT_NEAR(node("TabBack/Cursor")->localPosition().x, 293.f, 0.5f);
    EXPECT_NEAR(node("Content/Classic")->localPosition().x, -1920.f, 0.5f);
    EXPECT_NEAR(node("Content/Endless")->localPosition().x, 0.f, 0.5f);

    // The choice survives a later refresh (the main screen refreshes at each visit).
    tab().refreshUI();
    // No time passes between the refresh and this check, and the tolerance is tight, so the
    // refresh must leave the pane in place and not slide it in again.
    EXPECT_NEAR(node("Content/Endless")->localPosition().x, 0.f, 0.01f);
}

TEST_F(StatisticsTabTest, PanesFillTheSpaceBetweenTabBarAndBottomBar) {
    // A 1080 x 2400 phone with 90-pixel insets at top and bottom: 960 x 2133.33 design units,
    // offsets of -63.9 and 63.9.
    ScreenInfo screen;
    screen.width = 1080;
    screen.height = 2400;
    screen.safeArea = Rect{0, 90, 1080, 2220};
    DeviceInfo::overrideScreen(screen);
    // Destroying the singleton makes its next use build it anew from the overridden screen. An
    // instance made earlier would go on with the old size.
    DeviceHelper::DestroySelf();
    h().frame();
    // The expected height is 2133.33 - 227 - 63.9 - 63.9 - 126 = 1652.53 design units: the full
    // height less the part above the panes, both offsets and the bottom bar.
    EXPECT_NEAR(node("Content/Daily")->sizeDelta().y, 2133.33f - 227.f - 63.9f - 63.9f - 126.f, 0.5f);
    EXPECT_NEAR(node("Content/Daily")->sizeDelta().x, 960.f, 0.01f);
    // With the last argument true, the bottom part shrinks to 126 x 0.77 = 97.02 and the remaining
    // space is divided by 0.77: 955.98 / 0.77 is about 1241.5.
    EXPECT_NEAR(StatisticsController::paneHeight(1280.f, 0.f, 0.f, true), (1280.f - 227.f - 97.02f) / 0.77f, 0.01f);
    // The override is cleared before the helper is destroyed, so that the next instance reads the
    // normal screen and later tests are not affected.
    DeviceInfo::clearScreenOverride();
    DeviceHelper::DestroySelf();
}

TEST_F(StatisticsTabTest, ClassicResetAsksAndClearsOnlyTheShownDifficulty) {
    StatisticsManager::Instance().init();
    // Difficulty 3 gets one win and one loss, so 2 started. Difficulty 1 gets a win that the reset
    // must leave alone.
    playClassic(3, {40}, 1);
    playClassic(1, {90}, 0);
    h().frame();
    tab().refreshUI();
    tapPath("Content/Classic/DiffBar/Diff3");
    EXPECT_EQ(label("Content/Classic/Games/Started/Value"), "2");

    tapPath("Content/Classic/BtnReset");
    h().advanceSeconds(kMoved);
    answerConfirm(false);
    EXPECT_EQ(StatisticsManager::Instance().getClassicLevel(3), 2) << "no changes nothing";

    tapPath("Content/Classic/BtnReset");
    h().advanceSeconds(kMoved);
    answerConfirm(true);
    // The default of -1 tells a stored 0 from a missing key, so the reset has to write the zero
    // and not just remove the entry.
    EXPECT_EQ(LocalStorage::GetInt("classic_3_level", -1), 0);
    EXPECT_EQ(LocalStorage::GetInt("classic_1_levelWin"), 1);
    EXPECT_EQ(label("Content/Classic/Games/Started/Value"), "0");
    EXPECT_EQ(label("Content/Classic/Time/Fast/Value"), "--:--");
}

TEST_F(StatisticsTabTest, EndlessResetClearsTheEndlessPane) {
    auto& s = StatisticsManager::Instance();
    s.init();
    s.endlessNewLevel();
    s.setEndlessCurLevel(5);
    s.setEndlessCurScore(70);
    h().frame();
    tab().refreshUI();
    // The endless pane starts off screen to the right, so its tab is chosen and the slide awaited
    // before its reset button can be tapped.
    tapPath("TabBack/Tab3");
    h().advanceSeconds(kMoved);
    EXPECT_EQ(label("Content/Endless/Progress/Best/Value"), "5");
    tapPath("Content/Endless/BtnReset");
    h().advanceSeconds(kMoved);
    answerConfirm(true);
    EXPECT_EQ(label("Content/Endless/Progress/Best/Value"), "0");
    EXPECT_EQ(label("Content/Endless/Scores/Best/Value"), "0");
    // The single endlessNewLevel() call above also counted towards the overall total, which has to
    // survive the reset of the pane's own figures.
    EXPECT_EQ(s.getTotalStartLevels(), 1) << "totals are not part of the reset";
}
