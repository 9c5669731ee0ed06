#pragma once
// The game's clock and its duration texts. Day numbers count whole UTC days since 1970; the
// calendar day is the device's local date (daily-challenge keys change at local midnight).
#include <cstdint>
#include <string>

#include "platform/core/Clock.h"

namespace sl {

class TimeUtil {
public:
    static constexpr int64_t MILLISECS_PER_DAY = 86400000;
    static inline int SecondsPerHour = 3600;

    static int64_t getTimeStamp();
    static int getDayByTs(int64_t ts);
    // Today's local date at 00:00.
    static CivilTime getToday();
    static std::string second2String(int64_t seconds, bool showMin);
    static std::string getLetterTime(int totalSeconds, bool showHour);
    static int TotalSeconds();
    static int getSecondsLeftOfToday();
    static int64_t getTomorrowTimestamp(int64_t nowTime);
    static bool IsSameDay(int64_t t1, int64_t t2);
    // Duration in milliseconds.
    static std::string GetFormattedTime(int64_t durationMs);
    static std::string getFormatTimeStr(int seconds);

    // "yyyyMMdd" of a date, the calendar key of the daily challenge.
    static std::string dateKey(const CivilTime& date);
};

} // namespace sl
