/*
 * Turns civil dates into day numbers and back, so month lengths, leap years and weekdays come from
 * Clock and not from tables here. Comparisons look at the date alone and ignore the time of day.
 */
#include "modes/daily/DailyCalendar.h"

#include "progress/daily/DailyChallengeManager.h"

namespace sl::daily {

CivilTime date(int year, int month, int day) {
    return Clock::civilFromDays(Clock::daysFromCivil(year, month, day));
}

CivilTime addDays(const CivilTime& d, int64_t days) {
    return Clock::civilFromDays(Clock::daysFromCivil(d.year, d.month, d.day) + days);
}

CivilTime addMonths(const CivilTime& d, int months) {
    // Months are counted from year 0 so that the sum carries over years: December 2023 plus 1 is
    // 24288, which is year 2024, month 1.
    const int index = d.year * 12 + (d.month - 1) + months;
    // Integer division rounds toward zero, so negative counts are shifted to round down: -1 gives
    // year -1, month 12.
    const int year = index >= 0 ? index / 12 : (index - 11) / 12;
    return date(year, index - year * 12 + 1, 1);
}

CivilTime monthFirst(const CivilTime& d) { return date(d.year, d.month, 1); }
// Stepping back from the next month's first day gives the right length: for February 2024 it is
// the 29th.
CivilTime monthLast(const CivilTime& d) { return addDays(addMonths(d, 1), -1); }

int64_t daysBetween(const CivilTime& a, const CivilTime& b) {
    return Clock::daysFromCivil(b.year, b.month, b.day) - Clock::daysFromCivil(a.year, a.month, a.day);
}

bool sameDay(const CivilTime& a, const CivilTime& b) { return daysBetween(a, b) == 0; }
bool sameMonth(const CivilTime& a, const CivilTime& b) { return a.year == b.year && a.month == b.month; }
bool monthBefore(const CivilTime& a, const CivilTime& b) {
    return a.year != b.year ? a.year < b.year : a.month < b.month;
}

CivilTime firstMonth() { return date(DailyChallengeManager::startYear, DailyChallengeManager::startMonth, 1); }

Vec2 cellSize(int firstDayOfWeek, int totalDays) {
    return totalDays + firstDayOfWeek < 35 ? Vec2{120.f, 106.f} : Vec2{120.f, 96.f};
}

CivilTime recommendDate(const CivilTime& shownMonth, const CivilTime& today,
                        const std::function<bool(const CivilTime&)>& finished) {
    const CivilTime first = monthFirst(shownMonth);
    // Starting from today keeps days still to come from being recommended.
    const CivilTime start = sameMonth(shownMonth, today) ? date(today.year, today.month, today.day) : monthLast(shownMonth);
    for (CivilTime d = start; daysBetween(first, d) >= 0; d = addDays(d, -1))
        if (!finished(d)) return d;
    return start;
}

int64_t dayMillis(const CivilTime& day) {
    CivilTime noon = date(day.year, day.month, day.day);
    noon.hour = 12;
    return Clock::utcMillisFromLocal(noon);
}

} // namespace sl::daily
