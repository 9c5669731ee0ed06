/*
 * Keeps started coroutines in a list held by the current AppContext and resumes each when its wait
 * is over. Routines::start runs a routine to its first wait, which leaves a condition in the
 * promise; update and runEndOfFrame then walk a snapshot of the list, ask isReady and call step.
 * Handles carry only an id, so one whose entry has been removed simply finds nothing. Stopping a
 * routine from inside itself only sets a flag, and step frees the frame once control is back.
 */
#include "platform/anim/Routine.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Time.h"
#include "platform/core/AppContext.h"
#include "platform/core/Log.h"

namespace sl {

namespace {

// Summed frame deltas are floats; a wait counts as over within this much.
constexpr double kWaitSlack = 1e-5;

struct Entry {
    uint64_t id = 0;
    Owner owner = Owner::none();
    Routine::Handle top;
    bool running = false;
    bool stopped = false;

    ~Entry() {
        // A sub-routine awaited as a temporary lives in the frame that awaits it, so destroying
        // the top frame frees it too.
        if (top) top.destroy();
    }
};

struct RoutineState {
    std::vector<std::shared_ptr<Entry>> entries;
    uint64_t nextId = 1;
    uint64_t passes = 0;
};
RoutineState& state() { return AppContext::current().get<RoutineState>(); }

// Only the innermost routine holds the current wait; the outer ones are suspended on their child
// until it ends.
Routine::Handle leafOf(Routine::Handle h) {
    while (h && h.promise().child) h = h.promise().child;
    return h;
}

std::shared_ptr<Entry> findEntry(uint64_t id) {
    for (auto& e : state().entries)
        if (e->id == id) return e;
    return nullptr;
}

// An entry that is being resumed stays listed even when stopped, until its step has returned.
// Erasing one whose frame is still there, as after a throwing condition, lets ~Entry free it.
void removeDead() {
    auto& v = state().entries;
    v.erase(std::remove_if(v.begin(), v.end(), [](const auto& e) { return !e->running && (e->stopped || !e->top); }),
            v.end());
}

// Resumes the entry's innermost routine; ends the entry when the top routine is done.
void step(Entry& e) {
    Routine::Handle leaf = leafOf(e.top);
    // The old wait is cleared before resuming, since the resumed code may set a new one, and leaf
    // may be a sub-routine whose frame is gone by the time resume returns.
    leaf.promise().ready = nullptr;
    leaf.promise().waitsEndOfFrame = false;
    e.running = true;
    leaf.resume();
    e.running = false;
    // A sub-routine's exception is rethrown into the routine awaiting it, so what arrives here is
    // what the top routine let through.
    if (e.top.done()) {
        if (auto err = e.top.promise().error) {
            try {
                std::rethrow_exception(err);
            } catch (const std::exception& ex) {
                Log::error(std::string("[Routine] failed: ") + ex.what());
            } catch (...) {
                Log::error("[Routine] failed: unknown exception");
            }
        }
        e.stopped = true;
    }
    if (e.stopped && e.top) {
        e.top.destroy();
        e.top = {};
    }
}

bool isReady(Entry& e, bool endOfFramePass) {
    Routine::Handle leaf = leafOf(e.top);
    auto& p = leaf.promise();
    if (p.waitsEndOfFrame != endOfFramePass) return false;
    if (!p.ready) return true;
    try {
        return p.ready();
    } catch (const std::exception& ex) {
        Log::error(std::string("[Routine] wait condition failed: ") + ex.what());
        e.stopped = true;
        return false;
    }
}

int pass(bool endOfFramePass) {
    int resumed = 0;
    const auto snapshot = state().entries;
    for (const auto& e : snapshot) {
        if (e->stopped || !e->top || e->running) continue;
        if (!e->owner.alive()) {
            e->stopped = true;
            e->top.destroy();
            e->top = {};
            continue;
        }
        if (isReady(*e, endOfFramePass)) {
            step(*e);
            ++resumed;
        }
    }
    removeDead();
    return resumed;
}

} // namespace

RoutineWait wait(float seconds) {
    const double until = Time::time() + (seconds > 0 ? seconds : 0.f); // NaN waits no time
    const uint64_t pass = state().passes;
    // The stored pass makes even a wait of 0 hold until the next update: made when passes is 7, it
    // can end in pass 8 at the earliest. Time counts from this call, so wait(0.5) at time 2 is
    // over at 2.5.
    return RoutineWait{[until, pass] { return state().passes > pass && Time::time() + kWaitSlack >= until; }, false,
                       Routine::Due::GameTime, until};
}

RoutineWait waitUnscaled(float seconds) {
    const double until = Time::unscaledTime() + (seconds > 0 ? seconds : 0.f);
    const uint64_t pass = state().passes;
    return RoutineWait{[until, pass] { return state().passes > pass && Time::unscaledTime() + kWaitSlack >= until; },
                       false, Routine::Due::RealTime, until};
}

RoutineWait nextFrame() {
    const uint64_t pass = state().passes;
    return RoutineWait{[pass] { return state().passes > pass; }};
}

RoutineWait until(std::function<bool()> pred) {
    const uint64_t pass = state().passes;
    // Worked out before pred is moved into the lambda. An empty pred acts like nextFrame.
    const Routine::Due due = pred ? Routine::Due::Condition : Routine::Due::NextPass;
    return RoutineWait{[pass, pred = std::move(pred)] { return state().passes > pass && (!pred || pred()); }, false,
                       due};
}

RoutineWait endOfFrame() { return RoutineWait{nullptr, true}; }

bool RoutineHandle::running() const {
    auto e = findEntry(_id);
    return e && !e->stopped && e->top && e->owner.alive();
}

void RoutineHandle::stop() const { Routines::stop(*this); }

RoutineHandle Routines::start(Owner owner, Routine routine) {
    if (!routine.valid()) return {};
    auto e = std::make_shared<Entry>();
    e->id = state().nextId++;
    e->owner = owner;
    e->top = routine.release();
    state().entries.push_back(e);
    if (!owner.alive()) {
        e->stopped = true;
        e->top.destroy();
        e->top = {};
    } else {
        step(*e);
    }
    removeDead();
    return RoutineHandle(e->id);
}

void Routines::stop(RoutineHandle handle) {
    auto e = findEntry(handle._id);
    if (!e || e->stopped) return;
    // Set before the frame is destroyed, as destructors of its locals may call stop again and must
    // find it already stopped.
    e->stopped = true;
    if (!e->running && e->top) {
        e->top.destroy();
        e->top = {};
        removeDead();
    }
}

void Routines::stopAll(const Object* owner) {
    // stop erases from the live list, hence the copy. A null owner matches nothing, and routines
    // with no owner are left alone.
    const auto snapshot = state().entries;
    for (const auto& e : snapshot)
        if (e->owner.is(owner)) stop(RoutineHandle(e->id));
}

size_t Routines::count() {
    return static_cast<size_t>(std::count_if(state().entries.begin(), state().entries.end(), [](const auto& e) {
        return !e->stopped && e->top && e->owner.alive();
    }));
}

int Routines::update() {
    state().passes += 1;
    return pass(false);
}

int Routines::runEndOfFrame() { return pass(true); }

double Routines::nextDue() {
    double due = std::numeric_limits<double>::infinity();
    for (const auto& e : state().entries) {
        if (e->stopped || !e->top || !e->owner.alive()) continue;
        const auto& p = leafOf(e->top).promise();
        if (p.waitsEndOfFrame || !p.ready) return 0;
        switch (p.due) {
        case Routine::Due::NextPass: return 0;
        case Routine::Due::GameTime:
            // Game seconds become real ones: due at 5 with time 4 and scale 0.5 gives 2. At scale
            // 0 the wait cannot end, so it adds nothing.
            if (Time::timeScale() > 0) due = std::min(due, std::max(0.0, (p.dueAt - Time::time()) / Time::timeScale()));
            break;
        case Routine::Due::RealTime: due = std::min(due, std::max(0.0, p.dueAt - Time::unscaledTime())); break;
        case Routine::Due::Condition: break;
        }
    }
    return due;
}

void Routines::clear() {
    const auto snapshot = state().entries;
    for (const auto& e : snapshot) stop(RoutineHandle(e->id));
    auto& v = state().entries;
    // A routine that calls clear itself stays listed, flagged as stopped; step frees its frame
    // when it suspends.
    v.erase(std::remove_if(v.begin(), v.end(), [](const auto& e) { return !e->running; }), v.end());
}

} // namespace sl
