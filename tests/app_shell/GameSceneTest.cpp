// The game as the app starts it: the packed main scene, home page, board and statistics tab,
// the real managers behind the seams and a settings file in a temporary data folder. Played
// by taps as a player would: start-up order, the classic course over the level tables and
// beyond, and a board that continues after the app was closed and started again.
#include <gtest/gtest.h>

#include "GameSceneFixture.h"

namespace sl::test {
namespace {

TEST_F(GameSceneTest, StartsTheManagersInTheirOrderOnTheFirstFrame) {
    // Consent answers on the main thread, so the tracking gate and the ads follow a frame later;
    // the social SDK answers at once, so the retention check comes before analytics.
    const std::vector<std::string> expected = {"profile", "audio",     "consent",
                                               "social",  "retention", "no notifications yet",
                                               "analytics", "tracking", "ads"};
    EXPECT_EQ(calls, expected);
    EXPECT_FALSE(ProfileManager::Instance().getCreateTime().empty()) << "the profile was read and created";
    EXPECT_TRUE(AdManager::Instance().isInit);
    EXPECT_EQ(notifications->registerCalls, 1);
    EXPECT_EQ(notifications->cancelAllCalls, 1) << "old reminders are cancelled at start";
    EXPECT_TRUE(game()->newGameNode->activeInHierarchy()) << "a fresh player sees Play";
    EXPECT_FALSE(board()->node()->activeSelf()) << "the board waits hidden";
    ASSERT_NE(_scene.statistics(), nullptr) << "the statistics tab sits in its host";
    EXPECT_TRUE(_scene.statistics()->node()->isChildOf(game()->statisticsController.get()));
}

TEST_F(GameSceneTest, TheStatisticsTabRefreshesFromTheRealFigures) {
    StatisticsManager::Instance().classicLevelEnter(1);
    StatisticsManager::Instance().classicLevelEnter(1);
    tapPath(game()->bottomNode.get(), "TabStatistics/Button");
    _h->advanceSeconds(0.5f);
    EXPECT_EQ(game()->bottomIndex(), 2);
    StatisticsController* tab = _scene.statistics();
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(tab->classicGameEnterLabel);
    EXPECT_EQ(tab->classicGameEnterLabel->text(), "2");
}

// The tab is off screen until it is opened: the home page starts without it, and the first tap
// on its button builds it whole, with the figures of the moment.
TEST_F(GameSceneTest, TheStatisticsTabIsBuiltWhenFirstOpened) {
    const auto tabs = [] { return Scene::current().findObjectsOfType<StatisticsController>(true); };
    EXPECT_TRUE(tabs().empty());
    StatisticsManager::Instance().classicLevelEnter(1);
    tapPath(game()->bottomNode.get(), "TabStatistics/Button");
    _h->advanceSeconds(0.5f);
    ASSERT_EQ(tabs().size(), 1u);
    StatisticsController* tab = tabs().front();
    EXPECT_TRUE(tab->node()->activeInHierarchy());
    EXPECT_TRUE(tab->node()->isChildOf(game()->statisticsController.get()));
    ASSERT_TRUE(tab->classicGameEnterLabel);
    EXPECT_EQ(tab->classicGameEnterLabel->text(), "1");
    tapPath(game()->bottomNode.get(), "TabHome/Button");
    _h->advanceSeconds(0.5f);
    tapPath(game()->bottomNode.get(), "TabStatistics/Button");
    _h->advanceSeconds(0.5f);
    EXPECT_EQ(tabs().size(), 1u) << "built once";
}

TEST_F(GameSceneTest, PauseSchedulesRemindersAndResumeCancelsThem) {
    Input::queuePause(true);
    _h->frame();
    EXPECT_EQ(notifications->scheduleCalls, 5);
    const int cancelsBefore = notifications->cancelAllCalls;
    Input::queuePause(false);
    _h->frame();
    EXPECT_EQ(notifications->cancelAllCalls, cancelsBefore + 1);
    EXPECT_TRUE(notifications->pending().empty());
}

TEST_F(GameSceneTest, AClassicCoursePlaysTheTableLevelsThenGeneratedBoardsAndCountsEachWinOnce) {
    ASSERT_GE(tableLevels(1), 2) << "the easy table is packed";
    startClassicByTaps("BtnEasy");
    EXPECT_TRUE(showsTableLevel(1, 1)) << "the first easy game is the table's first level";
    EXPECT_EQ(StatisticsManager::Instance().getClassicLevel(1), 1);

    solve();
    ASSERT_FALSE(HasFatalFailure());
    continueFromResult();
    ASSERT_FALSE(HasFatalFailure());
    auto& profile = ProfileManager::Instance();
    auto& stats = StatisticsManager::Instance();
    EXPECT_EQ(profile.getLevelByDifficult(1), 1) << "one easy win";
    EXPECT_EQ(profile.getCurLevel(), 2);
    EXPECT_EQ(stats.getClassicLevelWin(1), 1);
    EXPECT_EQ(stats.getTotalCompleteLevels(), 1);
    EXPECT_TRUE(board()->isRunning()) << "the next board starts";
    EXPECT_TRUE(showsTableLevel(1, 2)) << "then the table's second level";
    EXPECT_EQ(stats.getClassicLevel(1), 2);

    // Skip to the table's last level; after it, boards are generated.
    const int last = tableLevels(1);
    profile.debugSetLevelByDifficult(1, last - 1);
    board()->clearView();
    board()->restartNewGame();
    _h->advanceSeconds(1.5f);
    ASSERT_TRUE(showsTableLevel(1, last));
    solve();
    ASSERT_FALSE(HasFatalFailure());
    continueFromResult();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(profile.getLevelByDifficult(1), last);
    EXPECT_TRUE(board()->isRunning());
    bool fromTable = false;
    for (int lv = 1; lv <= last; ++lv) fromTable = fromTable || showsTableLevel(1, lv);
    EXPECT_FALSE(fromTable) << "past the table the board is generated";
    EXPECT_FALSE(openBlanks().empty());

    // What was counted is what was stored: a new process reads the same figures.
    const int wins = stats.getClassicLevelWin(1), level = profile.getCurLevel();
    restart();
    EXPECT_EQ(StatisticsManager::Instance().getClassicLevelWin(1), wins);
    EXPECT_EQ(wins, 2);
    EXPECT_EQ(ProfileManager::Instance().getCurLevel(), level);
    EXPECT_EQ(ProfileManager::Instance().getLevelByDifficult(1), last);
}

TEST_F(GameSceneTest, AClosedGameContinuesWithItsNumbersAndTime) {
    startClassicByTaps("BtnMedium");
    auto blanks = openBlanks();
    ASSERT_GE(blanks.size(), 3u);
    placeRight(blanks[0]);
    placeRight(blanks[2]);
    _h->advanceSeconds(3.2f);
    // The last move is still in the air when the window closes.
    GridItem* last = openBlanks().front();
    tap(last->button->node());
    tap(freeTile(last->getValue())->node());
    const std::vector<int> values = valuesOf();
    const int seconds = board()->timeSecond();
    const int L0 = board()->matrixLength();
    int lastAt = -1;
    for (int r = 0; r < L0; ++r)
        for (int c = 0; c < L0; ++c)
            if (board()->cellAt(r, c) == last) lastAt = r * L0 + c;
    ASSERT_GE(seconds, 4);
    restart();

    ASSERT_TRUE(game()->continueNode->activeInHierarchy()) << "the home page offers to continue";
    EXPECT_NE(game()->progressLabel->text().find(GameController::difficultyName(2)), std::string::npos);
    tapPath(game()->continueNode.get(), "BtnContinue");
    _h->advanceSeconds(1.f);
    ASSERT_TRUE(board()->node()->activeInHierarchy());
    EXPECT_EQ(board()->difficult(), 2);
    EXPECT_GE(board()->timeSecond(), seconds) << "the clock goes on from where it was";
    EXPECT_LE(board()->timeSecond(), seconds + 2);
    EXPECT_EQ(valuesOf(), values) << "the same board";
    const int L = board()->matrixLength();
    ASSERT_EQ(L, L0);
    GridItem* landed = board()->cellAt(lastAt / L, lastAt % L);
    ASSERT_NE(landed, nullptr);
    EXPECT_EQ(landed->getFillValue(), landed->getValue()) << "the move in the air was kept";
    int placed = 0;
    for (const auto& t : board()->optionList()) placed += t && t->getOptionUse() ? 1 : 0;
    EXPECT_EQ(placed, 3);
}

// The window closes in the tenth of a second between the winning number landing and the
// result screen: the next start must neither offer the won board again nor count it twice.
TEST_F(GameSceneTest, AWinClosedBeforeItsResultScreenIsKeptAsAWin) {
    startClassicByTaps("BtnEasy");
    auto blanks = openBlanks();
    ASSERT_GE(blanks.size(), 2u);
    for (size_t i = 0; i + 1 < blanks.size(); ++i) {
        placeRight(blanks[i]);
        ASSERT_FALSE(HasFatalFailure());
    }
    GridItem* last = blanks.back();
    tap(last->button->node());
    tap(freeTile(last->getValue())->node());
    _h->advanceSeconds(0.32f); // the flight lands (0.3 s); the result step waits 0.1 s more
    ASSERT_TRUE(board()->isWon());
    ASSERT_EQ(UIManager::Instance()->FindUI<LevelCompleteController>(), nullptr);
    EXPECT_EQ(ProfileManager::Instance().getLevelByDifficult(1), 1);
    restart();

    EXPECT_FALSE(LocalStorage::HasKey("normal")) << "the won board is not kept as a game to continue";
    EXPECT_FALSE(LocalStorage::HasKey("normal_time"));
    EXPECT_FALSE(game()->continueNode->activeInHierarchy());
    EXPECT_EQ(ProfileManager::Instance().getLevelByDifficult(1), 1);
    EXPECT_EQ(StatisticsManager::Instance().getClassicLevelWin(1), 1);
}

} // namespace
} // namespace sl::test
