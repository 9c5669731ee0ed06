/*
 * Checks time helpers at the values where their result changes: duration texts at the minute, hour
 * and day limits, and day numbers and dates at midnight. The text tests pass their durations in
 * directly. Tests that need a current time put a ManualClock behind the helpers through
 * ScopedClock, so the moment and the zone offset are the test's own. Day numbers follow UTC, while
 * the calendar date follows the clock's offset.
 */
#include <gtest/gtest.h>

#include "foundation/core/TimeUtil.h"

using namespace sl;

TEST(TimeUtilText, Second2StringWithMinutes) {
    struct Case { int64_t s; const char* text; };
    // With minutes only, the text has no hour field and stops at 59:59 from one hour up to one
    // day: 307 is 5 * 60 + 7, but 3600 still reads 59:59. From 86400 it changes to days and hours
    // and drops the rest, so 90061 (86400 + 3600 + 61) is "1d 1h".
    const Case cases[] = {
        {-5, "00:00"}, {0, "00:00"}, {307, "05:07"}, {3599, "59:59"}, {3600, "59:59"}, {86399, "59:59"},
        {86400, "1d 0h"}, {90061, "1d 1h"}, {2 * 86400 + 7200, "2d 2h"},
    };
    for (const auto& c : cases) EXPECT_EQ(TimeUtil::second2String(c.s, true), c.text) << c.s;
}

TEST(TimeUtilText, Second2StringWithoutMinutes) {
    EXPECT_EQ(TimeUtil::second2String(59, false), "00:00:59");
    // 7385 is 2 * 3600 + 3 * 60 + 5.
    EXPECT_EQ(TimeUtil::second2String(7385, false), "02:03:05");
    EXPECT_EQ(TimeUtil::second2String(86399, false), "23:59:59");
    EXPECT_EQ(TimeUtil::second2String(86400, false), "1d 0h");
}

TEST(TimeUtilText, LetterTime) {
    struct Case { int s; bool showHour; const char* text; };
    // The hour field appears when asked for or once there is a full hour to show; from one day on,
    // the flag makes no difference.
    const Case cases[] = {
        {59, false, "00:59"}, {3599, false, "59:59"}, {3600, false, "01:00:00"}, {59, true, "00:00:59"},
        {86399, true, "23:59:59"}, {86400, false, "1d 0h"}, {2 * 86400, true, "2d 0h"}, {0, false, "00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(TimeUtil::getLetterTime(c.s, c.showHour), c.text) << c.s;
}

TEST(TimeUtilClock, TimestampRoundsToNearestMillisecondTiesToEven) {
    auto clock = std::make_shared<ManualClock>();
    ScopedClock scope(clock);
    struct Case { int64_t micros; int64_t ms; };
    // 500, 1500 and 2500 lie exactly between two milliseconds and go to the even one: 0, 2 and 2.
    const Case cases[] = {{400, 0}, {600, 1}, {500, 0}, {1500, 2}, {2500, 2}, {1'700'000'000'123'499, 1'700'000'000'123}};
    for (const auto& c : cases) {
        clock->setMicros(c.micros);
        EXPECT_EQ(TimeUtil::getTimeStamp(), c.ms) << c.micros;
    }
}

TEST(TimeUtilClock, DayNumbersChangeAtUtcMidnightWhateverTheZone) {
    EXPECT_EQ(TimeUtil::getDayByTs(86399999), 0);
    EXPECT_EQ(TimeUtil::getDayByTs(86400000), 1);
    EXPECT_TRUE(TimeUtil::IsSameDay(0, 86399999));
    EXPECT_FALSE(TimeUtil::IsSameDay(86399999, 86400000));
    // 86400005 lies in day 1, so tomorrow starts at day 2 exactly, without the 5 ms.
    EXPECT_EQ(TimeUtil::getTomorrowTimestamp(86400000 + 5), 2 * 86400000LL);
}

TEST(TimeUtilClock, LocalCalendarDayMovesAtLocalMidnight) {
    // UTC+9: 15:00 UTC is local midnight of the next day while the day number stays.
    auto clock = std::make_shared<ManualClock>(0, 9 * 3600);
    ScopedClock scope(clock);
    const int64_t day = Clock::daysFromCivil(2026, 12, 26) * 86400000LL;
    clock->setMillis(day + 15 * 3600000LL - 1);
    EXPECT_EQ(TimeUtil::dateKey(TimeUtil::getToday()), "20261226");
    clock->setMillis(day + 15 * 3600000LL);
    EXPECT_EQ(TimeUtil::dateKey(TimeUtil::getToday()), "20261227");
    // The UTC day is still the 26th here, although the local date is already the 27th.
    EXPECT_EQ(TimeUtil::getDayByTs(TimeUtil::getTimeStamp()), Clock::daysFromCivil(2026, 12, 26));
    CivilTime today = TimeUtil::getToday();
    EXPECT_EQ(today.hour, 0);
    EXPECT_EQ(today.minute, 0);
    // At the first instant of the local day the whole day is left, not zero.
    EXPECT_EQ(TimeUtil::getSecondsLeftOfToday(), 86400);
}

TEST(TimeUtilText, FormattedTimeUnits) {
    // Exactly one second is not enough for "1s"; this function takes milliseconds, while
    // getFormatTimeStr below takes seconds.
    EXPECT_EQ(TimeUtil::GetFormattedTime(1000), "0 seconds");
    EXPECT_EQ(TimeUtil::GetFormattedTime(1500), "1s");
    EXPECT_EQ(TimeUtil::GetFormattedTime(3 * 60000 + 5), "3m");
    EXPECT_EQ(TimeUtil::GetFormattedTime(2 * 86400000LL + 1), "2d");
    EXPECT_EQ(TimeUtil::getFormatTimeStr(90000), "1day");
    EXPECT_EQ(TimeUtil::getFormatTimeStr(60), "60s");
}
