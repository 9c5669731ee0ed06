#pragma once
// Routines: C++20 coroutines stepped by the frame. A function returning Routine may
//   co_await wait(seconds);        // game time
//   co_await waitUnscaled(seconds);
//   co_await nextFrame();
//   co_await until([&] { return done; });
//   co_await endOfFrame();
//   co_await otherRoutine();       // runs it to its end first
// Routines::start runs it at once up to its first wait, then AnimSystem::updateRoutines
// resumes it when its wait is over. It belongs to an owner (a component, usually): once the
// owner is destroyed the routine is destroyed at its next resume point, its frame (and every
// local in it) freed, without running further.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "platform/anim/Owner.h"

namespace sl {

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept {
            if (auto p = h.promise().parent) return p;
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };

    // When a wait can be over: at a point of game or real time, at the next pass, or only
    // once its condition holds (checked each pass).
    enum class Due : uint8_t { NextPass, GameTime, RealTime, Condition };

    struct promise_type {
        std::function<bool()> ready; // what the routine waits for; empty: nothing
        bool waitsEndOfFrame = false;
        Due due = Due::NextPass;
        double dueAt = 0; // for GameTime and RealTime
        Handle parent, child;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (_h) _h.destroy();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (_h) _h.destroy();
    }

    bool valid() const { return static_cast<bool>(_h); }
    Handle release() { return std::exchange(_h, {}); }

    // Awaiting a routine inside another runs it as a sub-routine.
    bool await_ready() const noexcept { return !_h || _h.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        _h.promise().parent = parent;
        parent.promise().child = _h;
        return _h;
    }
    void await_resume() {
        if (!_h) return;
        if (auto p = _h.promise().parent) p.promise().child = {};
        if (_h.promise().error) std::rethrow_exception(_h.promise().error);
    }

private:
    explicit Routine(Handle h) : _h(h) {}
    Handle _h;
};

// A suspension that resumes once `ready` holds, checked at each routine pass.
struct RoutineWait {
    std::function<bool()> ready;
    bool endOfFrame = false;
    Routine::Due due = Routine::Due::NextPass;
    double dueAt = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        h.promise().ready = ready;
        h.promise().waitsEndOfFrame = endOfFrame;
        h.promise().due = due;
        h.promise().dueAt = dueAt;
    }
    void await_resume() const noexcept {}
};

// Resumes once `seconds` of game time (Time::time) have passed; 0 waits for the next pass.
RoutineWait wait(float seconds);
RoutineWait waitUnscaled(float seconds);
RoutineWait nextFrame();
// Checked from the next pass on, once a pass.
RoutineWait until(std::function<bool()> pred);
RoutineWait endOfFrame();

// Names one started routine; a default handle names none.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool running() const;
    void stop() const;
    explicit operator bool() const { return _id != 0; }
    bool operator==(const RoutineHandle&) const = default;

private:
    friend class Routines;
    explicit RoutineHandle(uint64_t id) : _id(id) {}
    uint64_t _id = 0;
};

class Routines {
public:
    // Runs the routine at once up to its first wait; the handle is not running when it
    // ended there.
    static RoutineHandle start(Owner owner, Routine routine);
    // Destroys the routine's frame; from inside the routine itself, as soon as it suspends.
    static void stop(RoutineHandle handle);
    static void stopAll(const Object* owner);
    static size_t count();

    // One pass: resumes every routine whose wait is over, over a snapshot (routines started
    // in the pass wait for the next one). Both return how many were resumed.
    static int update();
    static int runEndOfFrame();
    // Real seconds until a routine's wait can be over: 0 when one waits for the next pass,
    // infinity when none waits on time (a condition is only known by checking it).
    static double nextDue();
    static void clear();
};

} // namespace sl
