/*
 * Counts game time on each timer and runs its callback when the interval is reached. after and
 * every add timers to a list in the current AppContext; update adds the frame's delta, fires what
 * is due and then sweeps out dead timers. Cancelling, the last repeat and a lost owner only set
 * the dead flag, so update can erase once, after the callbacks. A handle finds its timer by id
 * until that sweep.
 */
#include "platform/anim/Timers.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/AppContext.h"
#include "platform/core/Log.h"

namespace sl {

namespace {

// Game time is summed from float frame deltas; a timer counts as due within this much.
constexpr double kSlack = 1e-5;

struct Timer {
    uint64_t id = 0;
    Owner owner = Owner::none();
    std::function<void()> fn;
    double interval = 0;
    double elapsed = 0;
    bool repeating = false;
    int remaining = 0; // repeats left; 0 means unlimited for a repeating timer
    bool dead = false;
};

struct TimerState {
    std::vector<std::shared_ptr<Timer>> timers;
    uint64_t nextId = 1;
};
TimerState& state() { return AppContext::current().get<TimerState>(); }

std::shared_ptr<Timer> findTimer(uint64_t id) {
    if (id == 0) return nullptr;
    for (auto& t : state().timers)
        if (t->id == id) return t;
    return nullptr;
}

uint64_t addTimer(std::shared_ptr<Timer> t) {
    t->id = state().nextId++;
    // Read before t is moved into the list.
    const uint64_t id = t->id;
    state().timers.push_back(std::move(t));
    return id;
}

void fire(Timer& t) {
    try {
        t.fn();
    } catch (const std::exception& e) {
        Log::error(std::string("[Timer] callback failed: ") + e.what());
    } catch (...) {
        Log::error("[Timer] callback failed: unknown exception");
    }
}

} // namespace

bool TimerHandle::active() const {
    auto t = findTimer(_id);
    return t && !t->dead && t->owner.alive();
}

void TimerHandle::cancel() const { Timers::cancel(*this); }

TimerHandle Timers::after(Owner owner, float seconds, std::function<void()> fn) {
    auto t = std::make_shared<Timer>();
    t->owner = owner;
    t->fn = std::move(fn);
    // Negative and NaN delays become 0, which is due at the next update.
    t->interval = seconds > 0 ? seconds : 0;
    return TimerHandle(addTimer(std::move(t)));
}

TimerHandle Timers::every(Owner owner, float interval, std::function<void()> fn, int times) {
    auto t = std::make_shared<Timer>();
    t->owner = owner;
    t->fn = std::move(fn);
    t->interval = interval > 0 ? interval : 0;
    t->repeating = true;
    t->remaining = times > 0 ? times : 0;
    return TimerHandle(addTimer(std::move(t)));
}

void Timers::cancel(TimerHandle handle) {
    // An update in progress rereads the flag before each call, so a timer cancelled by an earlier
    // callback does not fire in that update.
    if (auto t = findTimer(handle._id)) t->dead = true;
}

void Timers::cancelAll(const Object* owner) {
    for (auto& t : state().timers)
        if (t->owner.is(owner)) t->dead = true;
}

size_t Timers::count() {
    return static_cast<size_t>(std::count_if(state().timers.begin(), state().timers.end(), [](const auto& t) {
        return !t->dead && t->owner.alive();
    }));
}

int Timers::update(float dt) {
    int fired = 0;
    // Callbacks may add timers and reallocate the live list; the copy also keeps each Timer alive
    // while its function runs.
    const auto snapshot = state().timers;
    for (const auto& t : snapshot) {
        if (t->dead) continue;
        if (!t->owner.alive()) {
            t->dead = true;
            continue;
        }
        t->elapsed += dt > 0 ? dt : 0;
        if (t->elapsed + kSlack < t->interval) continue;
        if (!t->repeating) {
            t->dead = true; // before the call, so that a callback asking active() sees it done
            fire(*t);
            ++fired;
            continue;
        }
        // A repeating timer catches up when a frame spans several intervals.
        int due = 1;
        if (t->interval > 0) {
            // With interval 0.5 and elapsed 1.25 it fires twice and carries 0.25 over. At 0.999995
            // the slack also gives 2, leaving a remainder just below 0, which max lifts to 0.
            due = static_cast<int>((t->elapsed + kSlack) / t->interval);
            t->elapsed = std::max(0.0, t->elapsed - due * t->interval);
        } else {
            t->elapsed = 0;
        }
        for (int i = 0; i < due && !t->dead && t->owner.alive(); ++i) {
            // Counted down before the call, so the last of, say, 3 repeats already sees its timer
            // as inactive.
            if (t->remaining > 0 && --t->remaining == 0) t->dead = true;
            fire(*t);
            ++fired;
        }
    }
    auto& v = state().timers;
    v.erase(std::remove_if(v.begin(), v.end(), [](const auto& t) { return t->dead; }), v.end());
    return fired;
}

double Timers::nextDue() {
    double due = std::numeric_limits<double>::infinity();
    // Overdue timers count as 0, and those whose owner died are passed over even if update has not
    // dropped them yet.
    for (const auto& t : state().timers)
        if (!t->dead && t->owner.alive()) due = std::min(due, std::max(0.0, t->interval - t->elapsed));
    return due;
}

void Timers::clear() { state().timers.clear(); }

} // namespace sl
