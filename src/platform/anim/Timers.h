#pragma once
// The timer service: one-shot and repeating callbacks in scaled game time. A timer fires from
// AnimSystem::updateTimers once its time has passed (a 0-second timer at the next update). An
// owned timer whose owner has been destroyed is dropped without firing or logging. A callback
// that throws is logged and the service goes on.
#include <cstdint>
#include <functional>

#include "platform/anim/Owner.h"

namespace sl {

// Names one timer; a default handle names none. Copies name the same timer.
class TimerHandle {
public:
    TimerHandle() = default;
    // Still waiting to fire (a repeating timer until cancelled).
    bool active() const;
    void cancel() const;
    explicit operator bool() const { return _id != 0; }
    bool operator==(const TimerHandle&) const = default;

private:
    friend class Timers;
    explicit TimerHandle(uint64_t id) : _id(id) {}
    uint64_t _id = 0;
};

class Timers {
public:
    // Fires once, `seconds` of game time from now.
    static TimerHandle after(Owner owner, float seconds, std::function<void()> fn);
    // Fires every `interval` seconds (the first time after one interval) until cancelled, or
    // `times` times when times > 0. An interval of 0 or less fires once per update.
    static TimerHandle every(Owner owner, float interval, std::function<void()> fn, int times = 0);

    static void cancel(TimerHandle handle);
    // Every timer of this owner.
    static void cancelAll(const Object* owner);
    static size_t count();

    // Advances every timer by dt and fires the due ones, over a snapshot: timers made by a
    // callback start counting at the next update. Returns how many callbacks ran.
    static int update(float dt);
    // Game seconds until the next timer fires; infinity when none waits.
    static double nextDue();
    static void clear();
};

} // namespace sl
