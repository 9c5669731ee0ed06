/*
 * Drives tweens through a timeline made of a delay and a number of cycles. TweenManager::update
 * adds the frame's delta to each running tween and calls goTo, which finds the cycle and the time
 * in it, fires callbacks and has the tween's own render write the value. Tweens adopted by a
 * sequence are marked nested and left out of that pass. Ending a tween sets killed, and update
 * sweeps the list after its pass, so callbacks can kill or add tweens meanwhile.
 */
#include "platform/anim/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "platform/anim/Time.h"
#include "platform/core/AppContext.h"
#include "platform/core/Log.h"

namespace sl {

// ---------------------------------------------------------------- TweenCore

double TweenCore::totalDuration() const {
    const double d = cycleDuration();
    // A cycle of no length ends after the delay whatever loops says, so an endless loop of it
    // still completes. Otherwise delay 0.5, cycle 2 and 3 loops give 6.5.
    if (d <= 0) return delay;
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return delay + d * std::max(loops, 1);
}

void TweenCore::call(const std::function<void()>& fn, std::string_view what) const {
    if (!fn || !mayCall()) return;
    try {
        fn();
    } catch (const std::exception& e) {
        Log::error(std::string("[Tween] ") + std::string(what) + " failed: " + e.what());
    } catch (...) {
        Log::error(std::string("[Tween] ") + std::string(what) + " failed: unknown exception");
    }
}

void TweenCore::goTo(double t) {
    // A step whose own target died stands still (and never reads the dead target).
    if (!_owner.alive()) return;
    const double total = totalDuration();
    t = std::clamp(t, 0.0, total);
    // Summed float deltas may stop just short of the end; snapping lets the t >= total test below
    // hold.
    if (total - t < kTweenSlack) t = total;
    const bool forward = t >= _position;
    _position = t;
    if (t + kTweenSlack < delay) {
        // A yoyo parent moving back into this step's delay shows its start.
        if (!forward && _captured) {
            _cycle = 0;
            _atEnd = false;
            render(0, 0, false);
        }
        return;
    }
    // The start value is read when the delay is over, not when the tween was made, and only once:
    // TweenCore::rewind leaves _captured and _begun set, so a replay keeps the same start and does
    // not fire onStart again.
    if (!_captured) {
        _captured = true;
        captureStart();
    }
    if (!_begun && forward) {
        _begun = true;
        call(onStartFn, "onStart");
        if (killed) return;
    }
    const double d = cycleDuration();
    int cycle = 0;
    double ct = 0;
    if (d > 0) {
        const double local = t - delay;
        // With delay 0.5, cycle 2 and 3 loops, t = 5.5 gives local 5, cycle 2 and ct 1. At t = 6.5
        // the quotient is 3, past the last cycle, so the test below turns it into cycle 2 at its
        // full length and the tween rests at its end.
        const double c = std::floor((local + kTweenSlack) / d);
        cycle = c > 1e9 ? 1000000000 : static_cast<int>(c);
        ct = std::max(0.0, local - cycle * d);
        if (loops >= 0 && cycle >= std::max(loops, 1)) {
            cycle = std::max(loops, 1) - 1;
            ct = d;
        }
    }
    if (forward) {
        // A long step ends every cycle it crosses in turn, so 3 loops fire onLoop twice however
        // few frames they take; the last cycle's end belongs to onComplete. Each call may kill the
        // tween, hence the repeated tests.
        while (_cycle < cycle) {
            render(d, _cycle, true);
            if (killed) return;
            call(onLoopFn, "onLoop");
            if (killed) return;
            ++_cycle;
            if (loopType == LoopType::Restart) beginCycle();
        }
    } else {
        _cycle = cycle;
        // Cleared on the way back so that reaching the end again fires onComplete again.
        _atEnd = false;
    }
    render(ct, cycle, forward);
    if (killed || !forward) return;
    call(onStepFn, "onStep");
    if (killed) return;
    if (t >= total && !_atEnd) {
        _atEnd = true;
        call(onCompleteFn, "onComplete");
    }
}

void TweenCore::rewind() {
    _position = 0;
    _cycle = 0;
    _atEnd = false;
}

void TweenCore::fireKill() { call(onKillFn, "onKill"); }

// ---------------------------------------------------------------- value tweens

void Int64Tween::render(double cycleTime, int cycle, bool) {
    if (!owner().alive() || !_onValue) return;
    // Without a duration the end value shows at once. Odd yoyo cycles run backwards: a quarter
    // into cycle 1 gives 0.75.
    double t = _duration > 0 ? cycleTime / _duration : 1.0;
    if (loopType == LoopType::Yoyo && (cycle % 2) == 1) t = 1.0 - t;
    const float e = evaluateEase(ease, static_cast<float>(t));
    int64_t v;
    if (e == 1.f) {
        v = _to;
    } else if (e == 0.f) {
        v = _from;
    } else {
        // Widened first, as the difference of two int64_t values can overflow. From 10 to 20 at e
        // = 0.25 the sum is 12.5, which llround makes 13; an overshooting ease passes _to.
        const long double span = static_cast<long double>(_to) - static_cast<long double>(_from);
        v = static_cast<int64_t>(std::llround(static_cast<long double>(_from) + span * e));
    }
    _onValue(v);
}

namespace {
// Cubic Bezier from p0 to p1 with controls c1 and c2; at t = 0.5 the weights are 1/8, 3/8, 3/8 and
// 1/8.
Vec3 bezier(Vec3 p0, Vec3 c1, Vec3 c2, Vec3 p1, float t) {
    const float u = 1 - t;
    return p0 * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + p1 * (t * t * t);
}
} // namespace

PathTween::PathTween(Owner owner, std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                     std::vector<Vec3> waypoints, double duration, int resolution)
    : TweenCore(owner), _getter(std::move(getter)), _setter(std::move(setter)), _waypoints(std::move(waypoints)),
      _duration(duration), _resolution(std::max(resolution, 1)) {
    if (_waypoints.size() % 3 != 0) {
        Log::error("[Tween] a Bezier path takes waypoints in threes (end, control, control); extra points dropped");
        _waypoints.resize(_waypoints.size() - _waypoints.size() % 3);
    }
}

// Builds two parallel tables: points along the curve, and the chord length summed up to each. They
// hold one entry for the start plus _resolution per segment, so 2 segments at 10 give 21.
void PathTween::captureStart() {
    Vec3 p0 = _getter ? _getter() : Vec3{};
    _samples.assign(1, p0);
    _lengths.assign(1, 0.f);
    for (size_t s = 0; s + 2 < _waypoints.size(); s += 3) {
        const Vec3 end = _waypoints[s], c1 = _waypoints[s + 1], c2 = _waypoints[s + 2];
        for (int k = 1; k <= _resolution; ++k) {
            const Vec3 p = bezier(p0, c1, c2, end, static_cast<float>(k) / _resolution);
            _lengths.push_back(_lengths.back() + Vec3::distance(p, _samples.back()));
            _samples.push_back(p);
        }
        p0 = end;
    }
}

Vec3 PathTween::pointAt(float u) const {
    if (_samples.empty()) return {};
    // With no waypoints the path is just its start point, and segments - 1 below would wrap
    // around.
    if (_samples.size() == 1) return _samples.front();
    const size_t segments = _waypoints.size() / 3;
    const float total = _lengths.back();
    // Sample index as a fraction: by length when the path has any, else by parameter.
    float idx;
    if (total <= 0) {
        idx = clamp01(u) * static_cast<float>(_samples.size() - 1);
    } else {
        // Measuring by length keeps the speed even along segments of different size. The clamp
        // holds an overshooting ease at the path's ends.
        const float want = clamp01(u) * total;
        auto it = std::lower_bound(_lengths.begin(), _lengths.end(), want);
        // At least 1, so that hi - 1 exists when want is 0. For lengths 0, 1, 3 and want 2, hi is
        // 2 and idx 1.5.
        size_t hi = static_cast<size_t>(std::max<std::ptrdiff_t>(it - _lengths.begin(), 1));
        hi = std::min(hi, _lengths.size() - 1);
        const float a = _lengths[hi - 1], b = _lengths[hi];
        idx = static_cast<float>(hi - 1) + (b > a ? (want - a) / (b - a) : 0.f);
    }
    // Back from sample space to a segment and its curve parameter, then onto the curve.
    const float perSeg = static_cast<float>(_resolution);
    // At the very end idx / perSeg equals segments, hence the cap: with 2 segments at 10, idx 20
    // becomes seg 1 at t = 1.
    size_t seg = std::min(static_cast<size_t>(idx / perSeg), segments - 1);
    const float t = std::clamp((idx - seg * perSeg) / perSeg, 0.f, 1.f);
    const Vec3 p0 = seg == 0 ? _samples.front() : _waypoints[(seg - 1) * 3];
    return bezier(p0, _waypoints[seg * 3 + 1], _waypoints[seg * 3 + 2], _waypoints[seg * 3], t);
}

void PathTween::render(double cycleTime, int cycle, bool) {
    if (!owner().alive() || !_setter) return;
    double t = _duration > 0 ? cycleTime / _duration : 1.0;
    if (loopType == LoopType::Yoyo && (cycle % 2) == 1) t = 1.0 - t;
    _setter(pointAt(evaluateEase(ease, static_cast<float>(t))));
}

// ---------------------------------------------------------------- handle

TweenHandle& TweenHandle::setEase(Ease ease) {
    if (auto c = core()) c->ease = ease;
    return *this;
}
TweenHandle& TweenHandle::setDelay(float seconds) {
    if (auto c = core()) c->delay = seconds > 0 ? seconds : 0;
    return *this;
}
TweenHandle& TweenHandle::setLoops(int loops, LoopType type) {
    if (auto c = core()) {
        c->loops = loops == 0 ? 1 : loops;
        c->loopType = type;
    }
    return *this;
}
TweenHandle& TweenHandle::setUpdate(bool unscaled) {
    if (auto c = core()) c->unscaled = unscaled;
    return *this;
}
TweenHandle& TweenHandle::setRelative(bool relative) {
    if (auto c = core()) c->relative = relative;
    return *this;
}
TweenHandle& TweenHandle::guaranteeCompletion(bool on) {
    if (auto c = core()) c->guaranteed = on;
    return *this;
}
TweenHandle& TweenHandle::onStart(std::function<void()> fn) {
    if (auto c = core()) c->onStartFn = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::onStep(std::function<void()> fn) {
    if (auto c = core()) c->onStepFn = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::onLoop(std::function<void()> fn) {
    if (auto c = core()) c->onLoopFn = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::onComplete(std::function<void()> fn) {
    if (auto c = core()) c->onCompleteFn = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::onKill(std::function<void()> fn) {
    if (auto c = core()) c->onKillFn = std::move(fn);
    return *this;
}

void TweenHandle::kill(bool complete) const {
    auto c = core();
    if (!c || c->killed || c->nested) return; // a sequence step ends with its sequence
    TweenManager::finish(*c, complete);
}
void TweenHandle::pause() const {
    if (auto c = core()) c->paused = true;
}
void TweenHandle::play() const {
    if (auto c = core()) c->paused = false;
}
bool TweenHandle::isActive() const {
    auto c = core();
    return c && !c->killed && (c->owner().alive() || c->guaranteed);
}
bool TweenHandle::isPlaying() const {
    auto c = core();
    return isActive() && !c->paused;
}
double TweenHandle::elapsed() const {
    auto c = core();
    // The manager does not advance elapsed on a nested tween, so its position is used instead.
    return c ? (c->nested ? c->position() : c->elapsed) : 0;
}
double TweenHandle::duration() const {
    auto c = core();
    if (!c) return 0;
    const double d = c->totalDuration();
    return std::isinf(d) ? -1 : d;
}

// ---------------------------------------------------------------- manager

namespace {
struct TweenList {
    std::vector<std::shared_ptr<TweenCore>> running;
};
std::vector<std::shared_ptr<TweenCore>>& tweens() { return AppContext::current().get<TweenList>().running; }
} // namespace

TweenHandle TweenManager::add(std::shared_ptr<TweenCore> tween) {
    tween->registered = true;
    tweens().push_back(tween);
    return TweenHandle(tween);
}

// From now on update skips the tween, and its next sweep drops it from the list; the sequence's
// steps hold it.
void TweenManager::adopt(TweenCore& tween) { tween.nested = true; }

void TweenManager::finish(TweenCore& tw, bool complete) {
    if (tw.killed || tw.finishing) return;
    tw.finishing = true; // a callback on the way to the end may ask again
    if (complete && !tw.atEnd()) {
        const double total = tw.totalDuration();
        // An endless tween has no end to go to: onComplete runs and the value stays where it is.
        if (std::isinf(total)) {
            if (tw.onCompleteFn && tw.mayCall()) tw.onCompleteFn();
        } else {
            tw.elapsed = total;
            tw.goTo(total);
        }
    }
    if (tw.killed) return; // a callback on the way killed it already
    tw.killed = true;
    tw.fireKill();
}

int TweenManager::update() {
    int stepped = 0;
    const auto snapshot = tweens();
    for (const auto& tw : snapshot) {
        if (tw->killed || tw->nested) continue;
        if (!tw->owner().alive()) {
            if (tw->guaranteed && !tw->atEnd()) {
                // The target is gone: run the completion without rendering anything.
                tw->killed = true;
                try {
                    if (tw->onCompleteFn) tw->onCompleteFn();
                    if (tw->onKillFn) tw->onKillFn();
                } catch (const std::exception& e) {
                    Log::error(std::string("[Tween] onComplete failed: ") + e.what());
                }
            }
            tw->killed = true;
            continue;
        }
        if (tw->paused) continue;
        ++stepped;
        tw->elapsed += tw->unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
        try {
            tw->goTo(tw->elapsed);
        } catch (const std::exception& e) {
            // Reached by what render throws, such as a failing setter; call() already handles the
            // callbacks. onKill is not run here.
            Log::error(std::string("[Tween] step failed, tween killed: ") + e.what());
            tw->killed = true;
            continue;
        }
        // A callback that killed the tween through its handle has had onKill run by finish, so it
        // must not run twice.
        if (!tw->killed && tw->atEnd()) {
            tw->killed = true;
            tw->fireKill();
        }
    }
    auto& v = tweens();
    v.erase(std::remove_if(v.begin(), v.end(), [](const auto& t) { return t->killed || t->nested; }), v.end());
    return stepped;
}

int TweenManager::killTarget(const Object* target, bool complete) {
    int n = 0;
    const auto snapshot = tweens();
    for (const auto& tw : snapshot)
        if (!tw->killed && !tw->nested && tw->owner().is(target)) {
            finish(*tw, complete);
            ++n;
        }
    return n;
}

int TweenManager::killAll(bool complete) {
    int n = 0;
    // finish only marks tweens, but its callbacks may add new ones; those are not in the copy and
    // keep running.
    const auto snapshot = tweens();
    for (const auto& tw : snapshot)
        if (!tw->killed && !tw->nested) {
            finish(*tw, complete);
            ++n;
        }
    return n;
}

bool TweenManager::isTweening(const Object* target) {
    for (const auto& tw : tweens())
        if (!tw->killed && !tw->nested && tw->owner().is(target) && tw->owner().alive()) return true;
    return false;
}

size_t TweenManager::count() {
    return static_cast<size_t>(std::count_if(tweens().begin(), tweens().end(), [](const auto& t) {
        return !t->killed && !t->nested && (t->owner().alive() || t->guaranteed);
    }));
}

// Drops the tweens without running onComplete or onKill.
void TweenManager::clear() { tweens().clear(); }

} // namespace sl
