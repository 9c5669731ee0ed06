/*
 * Answers time queries through one replaceable source and converts between instants and calendar
 * fields with integer arithmetic. Local conversions ask the source for the zone offset, shift by
 * it, and then reuse the UTC path. The source is shared by the whole process and made on demand,
 * so an empty holder stands for the system clock.
 */
#include "platform/core/Clock.h"

#include <chrono>
#include <ctime>

namespace sl {
namespace {

std::shared_ptr<IClock>& holder() {
    static std::shared_ptr<IClock> clock;
    return clock;
}

// Rounds toward negative infinity where C++ division rounds toward zero, so instants before 1970
// fall in the right day: -1 / 1000 is 0 with remainder -1, and the result is -1.
int64_t floorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

} // namespace

int64_t SystemClock::nowUtcMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

int SystemClock::localOffsetSeconds(int64_t utcSeconds) {
    std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return 0;
    return static_cast<int>(tm.tm_gmtoff);
}

IClock& Clock::source() {
    auto& c = holder();
    if (!c) c = std::make_shared<SystemClock>();
    return *c;
}

void Clock::setSource(std::shared_ptr<IClock> clock) { holder() = std::move(clock); }

int64_t Clock::nowUtcMillis() { return floorDiv(nowUtcMicros(), 1000); }

// Years are counted from March, which puts the leap day last. 1970-01-01 becomes year 1969, era 4,
// yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 is 0.
int64_t Clock::daysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const int64_t era = floorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CivilTime Clock::civilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = floorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365: doe 1460 gives yoe 3 and doy 365, which
    // comes out below as 29 February.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    CivilTime c;
    c.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    c.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    c.year = static_cast<int>(yoe + era * 400 + (c.month <= 2));
    const int64_t wd = (z - 719468 + 4) % 7;
    c.weekday = static_cast<int>(wd < 0 ? wd + 7 : wd);
    return c;
}

CivilTime Clock::utcTime(int64_t ms) {
    const int64_t days = floorDiv(ms, 86400000);
    int64_t rest = ms - days * 86400000;
    CivilTime c = civilFromDays(days);
    c.hour = static_cast<int>(rest / 3600000);
    rest %= 3600000;
    c.minute = static_cast<int>(rest / 60000);
    rest %= 60000;
    c.second = static_cast<int>(rest / 1000);
    c.millisecond = static_cast<int>(rest % 1000);
    return c;
}

CivilTime Clock::localTime(int64_t ms) {
    const int offset = source().localOffsetSeconds(floorDiv(ms, 1000));
    return utcTime(ms + int64_t(offset) * 1000);
}

int64_t Clock::utcMillisFromLocal(const CivilTime& l) {
    const int64_t asUtc = daysFromCivil(l.year, l.month, l.day) * 86400000 + int64_t(l.hour) * 3600000 +
                          int64_t(l.minute) * 60000 + int64_t(l.second) * 1000 + l.millisecond;
    // Two rounds settle the offset except inside a zone change's gap or overlap.
    int64_t guess = asUtc - int64_t(source().localOffsetSeconds(floorDiv(asUtc, 1000))) * 1000;
    // The first lookup treated local time as UTC and may have landed across a zone change; this
    // one asks at the corrected instant.
    guess = asUtc - int64_t(source().localOffsetSeconds(floorDiv(guess, 1000))) * 1000;
    return guess;
}

// The old source is saved before the new one is set. It may be null, which restores the on-demand
// system clock. Nested scopes must end in reverse order.
ScopedClock::ScopedClock(std::shared_ptr<IClock> clock) : _previous(holder()) { Clock::setSource(std::move(clock)); }
ScopedClock::~ScopedClock() { holder() = std::move(_previous); }

} // namespace sl
