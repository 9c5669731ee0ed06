/*
 * Checks the counters, averages, streaks and summaries of the statistics manager, both through its
 * getters and through the keys it stores. A test either calls init() itself on the fixture's empty
 * store or uses launch(), which does so after loading the profile. Results depend on the order of
 * enter and complete calls, because an enter counts a game and a start while a complete counts a
 * win and its time. The endless tests go through the profile, which feeds its run into these
 * statistics.
 */
#include <gtest/gtest.h>

#include "ProgressFixture.h"
#include "platform/core/Log.h"

using namespace sl;
using namespace sl::test;

using StatisticsTest = ProgressTest;

TEST_F(StatisticsTest, AverageIsTheTruncatedRunningMeanAndFastestTheMinimum) {
    struct Case {
        std::vector<int> times;
        std::vector<int> averages; // after each win
        int fastest;
    };
    // Fractions are cut off at each step: 100 and 50 average 75, and with 30 the mean is 180 / 3 =
    // 60. The times 10 and 11 give 10.5, kept as 10.
    const std::vector<Case> cases = {
        {{100, 50, 30}, {100, 75, 60}, 30},
        {{10, 11}, {10, 10}, 10},
        {{7, 8, 8}, {7, 7, 7}, 7},
        {{61}, {61}, 61},
    };
    for (const auto& c : cases) {
        freshStore();
        auto& s = stats();
        s.init();
        for (size_t i = 0; i < c.times.size(); ++i) {
            // The same times go through the classic and the daily counters, so both have to follow
            // one averaging rule.
            s.classicLevelEnter(2);
            s.classicLevelComplete(2, c.times[i]);
            EXPECT_EQ(s.getClassicLevelAverage(2), c.averages[i]) << "win " << i;
            EXPECT_EQ(LocalStorage::GetInt("classic_2_average"), c.averages[i]);
            s.dailyLevelEnter();
            s.dailyLevelComplete(false, c.times[i]);
            EXPECT_EQ(s.getDailyLevelAverage(), c.averages[i]) << "daily win " << i;
        }
        EXPECT_EQ(s.getClassicLevelFast(2), c.fastest);
        EXPECT_EQ(LocalStorage::GetInt("classic_2_fast"), c.fastest);
        EXPECT_EQ(s.getDailyLevelFastTime(), c.fastest);
        EXPECT_EQ(s.getClassicLevelWin(2), static_cast<int>(c.times.size()));
    }
}

TEST_F(StatisticsTest, WinRateRoundsHalvesToEven) {
    struct Case {
        int wins, games, rate;
        const char* text;
    };
    // The eighths fall exactly on a half and go to the even neighbour: 12.5 becomes 12, 37.5
    // becomes 38, 62.5 becomes 62 and 87.5 becomes 88. No games at all gives 0, not a division by
    // zero.
    const std::vector<Case> cases = {
        {1, 8, 12, "12%"}, {3, 8, 38, "38%"}, {5, 8, 62, "62%"}, {7, 8, 88, "88%"}, {1, 2, 50, "50%"},
        {2, 3, 67, "67%"}, {1, 3, 33, "33%"}, {0, 0, 0, "0%"},   {0, 5, 0, "0%"},   {4, 4, 100, "100%"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StatisticsManager::winRate(c.wins, c.games), c.rate) << c.wins << " of " << c.games;
        EXPECT_EQ(StatisticsManager::winRateText(c.wins, c.games), c.text);
    }
}

TEST_F(StatisticsTest, TimeTexts) {
    // A time of 0 stands for no time yet and shows dashes. Hours appear when needed: 3725 = 3600 +
    // 2 * 60 + 5.
    EXPECT_EQ(StatisticsManager::timeText(0), "--:--");
    EXPECT_EQ(StatisticsManager::timeText(65), "01:05");
    EXPECT_EQ(StatisticsManager::timeText(3725), "01:02:05");
}

TEST_F(StatisticsTest, ClassicWinWithoutACountedGameRaisesTheGamesToTheWins) {
    auto& s = stats();
    s.init();
    // No enter comes first, so the game count is lifted to the single win, while the number of
    // starts stays 0.
    s.classicLevelComplete(3, 40);
    EXPECT_EQ(s.getClassicLevel(3), 1);
    EXPECT_EQ(LocalStorage::GetInt("classic_3_level"), 1);
    EXPECT_EQ(s.getTotalCompleteLevels(), 1);
    EXPECT_EQ(s.getNormalWinLevels(), 1);
    EXPECT_EQ(s.getTotalStartLevels(), 0);
}

TEST_F(StatisticsTest, ClassicEnterCountsTheGameAndTheStart) {
    auto& s = stats();
    s.init();
    s.classicLevelEnter(1);
    s.classicLevelEnter(1);
    EXPECT_EQ(LocalStorage::GetInt("classic_1_level"), 2);
    // Type 0 is the classic mode, so two enters raise the difficulty's games, the normal starts
    // and the total starts alike.
    EXPECT_EQ(s.getStartLevelsByType(0), 2);
    EXPECT_EQ(LocalStorage::GetInt("normalStartLevels"), 2);
    EXPECT_EQ(LocalStorage::GetInt("totalStartLevels"), 2);
}

TEST_F(StatisticsTest, DailyWinWithAMistakeKeepsTheStreakButNotTheFlawlessCount) {
    auto& s = stats();
    s.init();
    s.dailyLevelEnter();
    // The flag says that a mistake was made. Such a win still extends the streak but stays out of
    // the flawless count.
    s.dailyLevelComplete(true, 90);
    s.dailyLevelEnter();
    s.dailyLevelComplete(false, 80);
    EXPECT_EQ(s.getDailyLevelWin(), 2);
    EXPECT_EQ(s.getDailyLevelWinNoMistake(), 1);
    EXPECT_EQ(s.getDailyCurStreak(), 2);
    EXPECT_EQ(s.getDailyMaxStreak(), 2);
    s.clearDailyStreak();
    s.dailyLevelEnter();
    s.dailyLevelComplete(false, 70);
    // After the clearing, the next win begins a new streak at 1, and the longest one stays at 2.
    EXPECT_EQ(s.getDailyCurStreak(), 1);
    EXPECT_EQ(s.getDailyMaxStreak(), 2);
    EXPECT_EQ(LocalStorage::GetInt("dailyCurStreak"), 1);
    EXPECT_EQ(LocalStorage::GetInt("dailyLevel"), 3);
    EXPECT_EQ(s.getStartLevelsByType(1), 3);
    EXPECT_EQ(s.getTotalCompleteLevels(), 3);
}

TEST_F(StatisticsTest, StartsOfEachTypeAndOutsideTheTypes) {
    auto& s = stats();
    s.init();
    // Types 0 to 3 have a counter each. The 7 and the -1 have none but still add to the total,
    // which makes 6.
    for (int t : {0, 1, 2, 3, 7, -1}) s.addStartLevels(t);
    EXPECT_EQ(LocalStorage::GetInt("totalStartLevels"), 6);
    for (const char* key : {"normalStartLevels", "dailyChallengeStartLevels", "postCardStartLevels", "endlessStartLevels"})
        EXPECT_EQ(LocalStorage::GetInt(key), 1) << key;
    EXPECT_EQ(s.getStartLevelsByType(7), 0);
    s.addCompleteLevels();
    EXPECT_EQ(LocalStorage::GetInt("totalCompleteLevels"), 1);
}

// The stage moves three times, to 1, to 2 and back to 0, and the completed total rises by three
// without a classic or daily win.
TEST_F(StatisticsTest, AnEndlessRunOfOneStageCountsThreeCompletions) {
    auto& p = launch();
    p.endlessNewGame();
    p.addEndlessStage(1);
    p.endlessClearCurData();
    EXPECT_EQ(LocalStorage::GetInt("totalCompleteLevels"), 3);
}

TEST_F(StatisticsTest, ClassicResetTouchesOnlyTheShownDifficulty) {
    auto& s = stats();
    s.init();
    for (int d = 1; d <= 4; ++d) {
        s.classicLevelEnter(d);
        s.classicLevelComplete(d, 20 * d);
    }
    // The reset writes zeros and does not remove the keys, which the fallback of -1 below
    // confirms. Other difficulties keep their numbers, such as 20 * 4 = 80 as the fastest time of
    // the fourth, and so do the overall totals.
    s.clearClassicData(3);
    for (const char* key : {"classic_3_level", "classic_3_levelWin", "classic_3_fast", "classic_3_average"}) {
        EXPECT_TRUE(LocalStorage::HasKey(key)) << key;
        EXPECT_EQ(LocalStorage::GetInt(key, -1), 0) << key;
    }
    EXPECT_EQ(LocalStorage::GetInt("classic_2_levelWin"), 1);
    EXPECT_EQ(LocalStorage::GetInt("classic_4_fast"), 80);
    EXPECT_EQ(s.getTotalCompleteLevels(), 4);
    EXPECT_EQ(s.getNormalWinLevels(), 4);
}

TEST_F(StatisticsTest, EndlessResetLeavesTheRunAlone) {
    auto& p = launch();
    p.endlessNewGame();
    p.setEndlessScore(80);
    // Clears the statistics' own endless keys. The profile keeps the stage and score of the
    // running game under separate keys, so play can go on.
    stats().clearEndlessData();
    for (const char* key : {"endlessLevel", "endlessMaxLevel", "endlessCurLevel", "endlessMaxScore", "endlessCurScore"})
        EXPECT_EQ(LocalStorage::GetInt(key, -1), 0) << key;
    EXPECT_EQ(p.getEndlessStage(), 1);
    EXPECT_EQ(p.getEndlessScore(), 80);
}

TEST_F(StatisticsTest, SummaryOfAFreshProfileIsAllZeros) {
    stats().init();
    const auto j = stats().toJson();
    // Fixes the shape of the summary: four classic rows of four numbers, seven daily numbers and
    // five endless ones. The text is compared whole, so reordering a list breaks this test.
    EXPECT_EQ(j.dump(), R"({"classic":[[0,0,0,0],[0,0,0,0],[0,0,0,0],[0,0,0,0]],"daily":[0,0,0,0,0,0,0],)"
                        R"("endless":[0,0,0,0,0]})");
}

TEST_F(StatisticsTest, SummaryOrder) {
    auto& s = stats();
    s.init();
    s.classicLevelEnter(4);
    s.classicLevelComplete(4, 300);
    s.dailyLevelEnter();
    s.dailyLevelComplete(false, 55);
    s.setEndlessCurLevel(3);
    s.setEndlessCurScore(90);
    // Difficulty 4 fills the last classic row. Setting the endless stage to 3 and the score to 90
    // raises the best values too, so both numbers appear twice.
    EXPECT_EQ(s.toJson().dump(), R"({"classic":[[0,0,0,0],[0,0,0,0],[0,0,0,0],[1,1,300,300]],)"
                                 R"("daily":[1,1,1,1,1,55,55],"endless":[1,3,3,90,90]})");
}

TEST_F(StatisticsTest, StoredValuesAreReadAtInit) {
    LocalStorage::SetInt("classic_2_level", 8);
    LocalStorage::SetInt("classic_2_levelWin", 3);
    LocalStorage::SetInt("dailyMaxStreak", 6);
    LocalStorage::SetInt("endlessMaxScore", 420);
    LocalStorage::SetInt("postCardStartLevels", 11);
    auto& s = stats();
    s.init();
    EXPECT_EQ(s.getClassicLevel(2), 8);
    EXPECT_EQ(s.getClassicLevelWin(2), 3);
    EXPECT_EQ(s.getDailyMaxStreak(), 6);
    EXPECT_EQ(s.getEndlessMaxScore(), 420);
    EXPECT_EQ(s.getStartLevelsByType(2), 11);
    // Difficulties outside 1 to 4 read as 0 on either side of the range.
    EXPECT_EQ(s.getClassicLevel(5), 0);
    EXPECT_EQ(s.getClassicLevelAverage(0), 0);
}

// A damaged win count of -1 once made the average's divisor zero.
TEST_F(StatisticsTest, NegativeStoredCountsReadAsZero) {
    LocalStorage::SetInt("classic_1_levelWin", -1);
    LocalStorage::SetInt("classic_1_average", 50);
    LocalStorage::SetInt("dailyLevelWin", -1);
    LocalStorage::SetInt("dailyLevelAverage", 40);
    LocalStorage::SetString("dailyLevel", "x");
    LogCapture log;
    auto& s = stats();
    s.init();
    EXPECT_TRUE(log.contains("classic_1_levelWin"));
    EXPECT_EQ(s.getClassicLevelWin(1), 0);
    s.classicLevelComplete(1, 30);
    // The win count restarts from 0, so the stored average of 50 carries no weight and the first
    // win sets it to 30. The daily average follows the same rule and becomes 20.
    EXPECT_EQ(s.getClassicLevelAverage(1), 30);
    s.dailyLevelComplete(false, 20);
    EXPECT_EQ(s.getDailyLevelAverage(), 20);
    // A daily win without an enter does not raise the number of games, unlike a classic win.
    EXPECT_EQ(s.getDailyLevel(), 0);
}
