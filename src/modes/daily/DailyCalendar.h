#pragma once
// The daily calendar's dates: whole local days stepped by civil-date arithmetic (a day is a
// date, never 86,400 seconds, so a clock change cannot skip or repeat one), the month grid's
// shape and the recommended day.
#include <cstdint>
#include <functional>

#include "platform/core/Clock.h"
#include "platform/core/Math.h"

namespace sl::daily {

// A date at 00:00 with its weekday filled in.
CivilTime date(int year, int month, int day);
CivilTime addDays(const CivilTime& d, int64_t days);
// The first day of the month `months` away from d's month.
CivilTime addMonths(const CivilTime& d, int months);
CivilTime monthFirst(const CivilTime& d);
CivilTime monthLast(const CivilTime& d);
// b − a in whole days.
int64_t daysBetween(const CivilTime& a, const CivilTime& b);
bool sameDay(const CivilTime& a, const CivilTime& b);
bool sameMonth(const CivilTime& a, const CivilTime& b);
// a's month is before b's month.
bool monthBefore(const CivilTime& a, const CivilTime& b);
// The calendar's first month, June 2023.
CivilTime firstMonth();

// The day cells' size: 120 × 106 when the month fits in five weeks, else 120 × 96.
Vec2 cellSize(int firstDayOfWeek, int totalDays);

// From today in the current month, else from the month's last day, back to its first day: the
// first day `finished` says is open; the starting day when every one is finished.
CivilTime recommendDate(const CivilTime& shownMonth, const CivilTime& today,
                        const std::function<bool(const CivilTime&)>& finished);

// The UTC instant the board is given for a day: its local noon, which every zone change leaves
// on the same date.
int64_t dayMillis(const CivilTime& day);

} // namespace sl::daily
