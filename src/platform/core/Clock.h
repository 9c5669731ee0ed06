#pragma once
// The wall clock and the local time zone, behind an interface so tests can set both.
// Calendar arithmetic is done here on plain integers, independent of the C library's zone state.
#include <cstdint>
#include <memory>

namespace sl {

// A broken-down time. month 1-12, day 1-31, weekday 0 = Sunday.
struct CivilTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    int weekday = 4;
    bool operator==(const CivilTime&) const = default;
};

class IClock {
public:
    virtual ~IClock() = default;
    // Microseconds since 1970-01-01 00:00:00 UTC.
    virtual int64_t nowUtcMicros() = 0;
    // Seconds east of UTC in force at the given UTC instant (seconds since the epoch).
    virtual int localOffsetSeconds(int64_t utcSeconds) = 0;
};

class SystemClock : public IClock {
public:
    int64_t nowUtcMicros() override;
    int localOffsetSeconds(int64_t utcSeconds) override;
};

// A clock that stands still until told to move; the zone is a fixed offset.
class ManualClock : public IClock {
public:
    explicit ManualClock(int64_t utcMicros = 0, int offsetSeconds = 0) : _now(utcMicros), _offset(offsetSeconds) {}
    int64_t nowUtcMicros() override { return _now; }
    int localOffsetSeconds(int64_t) override { return _offset; }
    void setMicros(int64_t us) { _now = us; }
    void setMillis(int64_t ms) { _now = ms * 1000; }
    void advanceMillis(int64_t ms) { _now += ms * 1000; }
    void setOffset(int seconds) { _offset = seconds; }

private:
    int64_t _now;
    int _offset;
};

class Clock {
public:
    static IClock& source();
    // nullptr restores the system clock.
    static void setSource(std::shared_ptr<IClock> clock);

    static int64_t nowUtcMicros() { return source().nowUtcMicros(); }
    static int64_t nowUtcMillis();

    // Days since 1970-01-01 of a civil date, and back (proleptic Gregorian).
    static int64_t daysFromCivil(int year, int month, int day);
    static CivilTime civilFromDays(int64_t days);

    static CivilTime utcTime(int64_t utcMillis);
    static CivilTime localTime(int64_t utcMillis);
    static CivilTime localNow() { return localTime(nowUtcMillis()); }
    // The UTC instant of a local wall-clock time (the first one when a zone change repeats it).
    static int64_t utcMillisFromLocal(const CivilTime& local);
};

class ScopedClock {
public:
    explicit ScopedClock(std::shared_ptr<IClock> clock);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    std::shared_ptr<IClock> _previous;
};

} // namespace sl
