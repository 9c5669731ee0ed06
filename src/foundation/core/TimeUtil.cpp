/*
 * Turns clock readings into timestamps and day numbers, and durations into short texts. Timestamps
 * are rounded half to even, while the duration texts cut off the remainder. Two notions of a day
 * coexist: getDayByTs, IsSameDay and getTomorrowTimestamp divide UTC milliseconds, whereas
 * getToday and getSecondsLeftOfToday use the local clock, so their midnights can differ.
 */
#include "foundation/core/TimeUtil.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Format.h"

namespace sl {
namespace {
// Nearest whole unit of `div` micro-steps, ties to even.
int64_t roundHalfEven(int64_t value, int64_t div) {
    int64_t q = value / div, r = value % div;
    // Division truncates toward zero, so a negative remainder is moved into [0, div). With div
    // 1000, -1500 becomes q -2 and r 500, and the tie stays at the even -2; 1500 rounds to 2.
    if (r < 0) { r += div; --q; }
    const int64_t twice = 2 * r;
    if (twice > div || (twice == div && (q % 2 != 0))) ++q;
    return q;
}
} // namespace

int64_t TimeUtil::getTimeStamp() { return roundHalfEven(Clock::nowUtcMicros(), 1000); }

int TimeUtil::getDayByTs(int64_t ts) { return static_cast<int>(ts / MILLISECS_PER_DAY); }

CivilTime TimeUtil::getToday() {
    CivilTime t = Clock::localNow();
    t.hour = t.minute = t.second = t.millisecond = 0;
    return t;
}

std::string TimeUtil::second2String(int64_t seconds, bool showMin) {
    if (seconds <= 0) seconds = 0;
    const int64_t d = seconds / 86400;
    const int64_t r = seconds - d * 86400;
    if (d >= 1) return format("{0}d {1}h", d, r / 3600);
    if (!showMin) return pad2(r / 3600) + ":" + pad2((r % 3600) / 60) + ":" + pad2(r % 60);
    if (r < 3600) return pad2(r / 60) + ":" + pad2(r % 60);
    // The minute form has no hour field, so anything from one hour up to a day is held at this
    // ceiling.
    return "59:59";
}

std::string TimeUtil::getLetterTime(int totalSeconds, bool showHour) {
    if (totalSeconds >= 86400) return format("{0}d {1}h", totalSeconds / 86400, (totalSeconds % 86400) / 3600);
    const int h = totalSeconds / 3600;
    const int m = (totalSeconds - 3600 * h) / 60;
    const int s = totalSeconds - 3600 * h - 60 * m;
    // Hours are left out only when they are zero; from 3600 seconds on they appear even if
    // showHour is false.
    if (!showHour && h == 0) return pad2(m) + ":" + pad2(s);
    return pad2(h) + ":" + pad2(m) + ":" + pad2(s);
}

int TimeUtil::TotalSeconds() { return static_cast<int>(roundHalfEven(Clock::nowUtcMicros(), 1000000)); }

int TimeUtil::getSecondsLeftOfToday() {
    CivilTime t = Clock::localNow();
    return 86400 - (t.hour * 3600 + t.minute * 60 + t.second);
}

// The result is strictly later than nowTime: exactly 86400000 gives 172800000.
int64_t TimeUtil::getTomorrowTimestamp(int64_t nowTime) { return (nowTime / MILLISECS_PER_DAY + 1) * MILLISECS_PER_DAY; }

bool TimeUtil::IsSameDay(int64_t t1, int64_t t2) { return getDayByTs(t1) == getDayByTs(t2); }

std::string TimeUtil::GetFormattedTime(int64_t ms) {
    const double days = ms / 86400000.0, hours = ms / 3600000.0, minutes = ms / 60000.0, seconds = ms / 1000.0;
    // The comparison is strict, so a unit is used only above one of it: 86400000 ms prints as 24h,
    // 90000000 ms as 1d.
    if (days > 1) return std::to_string(static_cast<int64_t>(days)) + "d";
    if (hours > 1) return std::to_string(static_cast<int64_t>(hours)) + "h";
    if (minutes > 1) return std::to_string(static_cast<int64_t>(minutes)) + "m";
    if (seconds > 1) return std::to_string(static_cast<int64_t>(seconds)) + "s";
    return "0 seconds";
}

std::string TimeUtil::getFormatTimeStr(int seconds) {
    if (seconds > 86400) return std::to_string(seconds / 86400) + "day";
    if (seconds > 3600) return std::to_string(seconds / 3600) + "h";
    if (seconds > 60) return std::to_string(seconds / 60) + "m";
    return std::to_string(seconds) + "s";
}

std::string TimeUtil::dateKey(const CivilTime& d) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", d.year, d.month, d.day);
    return buf;
}

} // namespace sl
