/*
 * Checks how finished days, unfinished progress and finished months are kept in LocalStorage by
 * the daily challenge manager. Each test builds its keys with dayKey or writes them out, drives
 * the manager, then reads back both its answers and the raw stored values. The store starts empty
 * for each test, so month counts begin at zero.
 */
#include <gtest/gtest.h>

#include "ProgressFixture.h"
#include "platform/core/Log.h"

using namespace sl;
using namespace sl::test;

using DailyStoreTest = ProgressTest;

namespace {
CivilTime day(int y, int m, int d) {
    CivilTime t;
    t.year = y;
    t.month = m;
    t.day = d;
    return t;
}
} // namespace

TEST_F(DailyStoreTest, WinningEveryDayOfAMonthFinishesTheMonth) {
    auto& dc = DailyChallengeManager::Instance();
    // The count must stay 0 through the 27th and turn to 1 on the 28th, the last day of February
    // 2026.
    for (int d = 1; d <= 28; ++d) {
        const auto date = day(2026, 2, d);
        dc.updateDailyProgress(DailyChallengeManager::dayKey(date), 40);
        dc.setDailyFinish(DailyChallengeManager::dayKey(date), date);
        EXPECT_EQ(dc.getFinishMonth(), d == 28 ? 1 : 0) << d;
    }
    EXPECT_EQ(LocalStorage::GetString("finishMonth"), R"({"2026-02":1})");
    EXPECT_EQ(LocalStorage::GetInt("Daily_20260214"), -1);
    EXPECT_FALSE(LocalStorage::HasKey("Daily_20260214_progress"));
    int complete = 0, total = 0;
    // Another February: 2024 has 29 days, and the wins stored for 2026 must not count towards it.
    dc.getMonthProgress(day(2024, 2, 10), complete, total);
    EXPECT_EQ(total, 29);
    EXPECT_EQ(complete, 0);
}

TEST_F(DailyStoreTest, ProgressReadsMinusOneWhenAbsent) {
    auto& dc = DailyChallengeManager::Instance();
    EXPECT_EQ(dc.getProgress("Daily_20260101"), -1);
    dc.updateDailyProgress("Daily_20260101", 55);
    EXPECT_EQ(dc.getProgress("Daily_20260101"), 55);
}

TEST_F(DailyStoreTest, DamagedMonthListCountsNoMonths) {
    LocalStorage::SetString("finishMonth", "{not json");
    LogCapture log;
    EXPECT_EQ(DailyChallengeManager::Instance().getFinishMonth(), 0);
    EXPECT_TRUE(log.contains("finishMonth"));
}

TEST_F(DailyStoreTest, TheLastOpenDayOfALeapFebruaryRecordsItsMonthOnce) {
    auto& dc = DailyChallengeManager::Instance();
    // Won out of order: the 29th is the last day left open.
    for (int d = 28; d >= 1; --d) dc.setDailyFinish(DailyChallengeManager::dayKey(day(2024, 2, d)), day(2024, 2, d));
    EXPECT_EQ(dc.getFinishMonth(), 0) << "the 29th is still open";
    const std::string last = DailyChallengeManager::dayKey(day(2024, 2, 29));
    // An ordinary value already stored under the day's key must be replaced by the finished mark,
    // -1.
    LocalStorage::SetInt(last, 3);
    dc.updateDailyProgress(last, 55);
    dc.setDailyFinish(last, day(2024, 2, 29));
    EXPECT_EQ(LocalStorage::GetInt(last), -1);
    EXPECT_FALSE(LocalStorage::HasKey(last + "_progress"));
    EXPECT_EQ(LocalStorage::GetString("finishMonth"), R"({"2024-02":1})");
    // Finishing the same day again must not raise the month's count.
    dc.setDailyFinish(last, day(2024, 2, 29));
    EXPECT_EQ(dc.getFinishMonth(), 1) << "entered once";
    int complete = 0, total = 0;
    dc.getMonthProgress(day(2023, 2, 1), complete, total);
    EXPECT_EQ(total, 28);
}
