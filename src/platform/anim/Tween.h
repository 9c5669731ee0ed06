#pragma once
// Tweens: a tween keeps its start, end and duration and computes its value from the time
// elapsed since it started, so a tween driven by one 0.1 s step ends where ten 0.01 s steps
// end. Start values are read when a tween first leaves its delay, so a tween appended to a
// sequence starts from where the previous step left its target.
//
// Ownership: the tween manager owns playing tweens, a sequence owns its steps; callers hold
// TweenHandle (a weak handle). A tween whose owner is destroyed stops without running any
// callback, unless guaranteeCompletion() asked for its completion callbacks all the same.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/anim/Ease.h"
#include "platform/anim/Owner.h"
#include "platform/core/Math.h"

namespace sl {

enum class LoopType { Restart, Yoyo };

// Frame deltas are floats summed in double; a boundary this close counts as reached, so that
// three 0.1 s frames end a 0.3 s tween.
inline constexpr double kTweenSlack = 1e-5;

class TweenCore;

// A weak handle to a tween or sequence; every call on a finished or killed tween does nothing.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<TweenCore> core) : _core(core) {}

    TweenHandle& setEase(Ease ease);
    TweenHandle& setDelay(float seconds);
    // loops < 0 loops for ever; 1 (the default) plays once.
    TweenHandle& setLoops(int loops, LoopType type = LoopType::Restart);
    // true: runs on unscaled time, ignoring Time::timeScale.
    TweenHandle& setUpdate(bool unscaled);
    // The end value is an offset from the start value.
    TweenHandle& setRelative(bool relative = true);
    // onComplete (and onKill) still run when the owner dies first; the target is left alone.
    TweenHandle& guaranteeCompletion(bool on = true);
    TweenHandle& onStart(std::function<void()> fn);
    // After every step that moved the tween.
    TweenHandle& onStep(std::function<void()> fn);
    TweenHandle& onLoop(std::function<void()> fn);
    TweenHandle& onComplete(std::function<void()> fn);
    // When the tween ends for any reason but a dead owner: completion or kill.
    TweenHandle& onKill(std::function<void()> fn);

    // complete: jump to the end first, running the callbacks on the way and onComplete.
    void kill(bool complete = false) const;
    void complete() const { kill(true); }
    void pause() const;
    void play() const;

    // Not yet finished or killed (and its owner alive).
    bool isActive() const;
    bool isPlaying() const;
    // Seconds since start, delay included; the full length (delay and every loop), -1 for ever.
    double elapsed() const;
    double duration() const;

    std::shared_ptr<TweenCore> core() const { return _core.lock(); }
    explicit operator bool() const { return isActive(); }

private:
    std::weak_ptr<TweenCore> _core;
};

// The shared machinery of tweens and sequences. Subclasses render a cycle position.
class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    explicit TweenCore(Owner owner) : _owner(owner) {}
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    const Owner& owner() const { return _owner; }
    // Length of one cycle, without delay.
    virtual double cycleDuration() const = 0;
    // Delay plus every loop; infinity for endless loops.
    double totalDuration() const;

    // Moves the tween to time t since its start (delay included), firing on the way forward
    // the start, loop, step and completion callbacks. Backward moves only render.
    void goTo(double t);
    // Back to time 0 without touching the target (restart loops of a parent sequence).
    virtual void rewind();
    bool atEnd() const { return _atEnd; }
    double position() const { return _position; }

    // settings (the handle writes these)
    Ease ease = kDefaultEase;
    double delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool relative = false;
    bool guaranteed = false;
    std::function<void()> onStartFn, onStepFn, onLoopFn, onCompleteFn, onKillFn;

    // state the manager and sequences keep
    double elapsed = 0;   // top-level: time fed so far
    bool killed = false;
    bool paused = false;
    bool nested = false;  // owned by a sequence
    bool registered = false;
    bool finishing = false; // being killed or completed right now

    // Runs onKill, for this tween and every nested step.
    virtual void fireKill();
    // Whether callbacks may run: the owner lives, or completion was guaranteed.
    bool mayCall() const { return _owner.alive() || guaranteed; }

protected:
    // First departure from the delay: read start values.
    virtual void captureStart() {}
    // Renders the state at `cycleTime` in [0, cycleDuration] of cycle `cycle`.
    virtual void render(double cycleTime, int cycle, bool forward) = 0;
    // A restart loop begins a new cycle.
    virtual void beginCycle() {}
    void call(const std::function<void()>& fn, std::string_view what) const;

private:
    Owner _owner;
    double _position = 0;
    int _cycle = 0;
    bool _begun = false; // left the delay at least once
    bool _captured = false;
    bool _atEnd = false;
};

// Linear interpolation and offsets for the value types a tween can drive.
inline float tweenLerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 tweenLerp(Vec2 a, Vec2 b, float t) { return Vec2::lerp(a, b, t); }
inline Vec3 tweenLerp(Vec3 a, Vec3 b, float t) { return Vec3::lerp(a, b, t); }
inline Color tweenLerp(Color a, Color b, float t) { return Color::lerp(a, b, t); }
inline float tweenAdd(float a, float b) { return a + b; }
inline Vec2 tweenAdd(Vec2 a, Vec2 b) { return a + b; }
inline Vec3 tweenAdd(Vec3 a, Vec3 b) { return a + b; }
inline Color tweenAdd(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

// A tween of one value through a getter and a setter.
template <class T> class ValueTween : public TweenCore {
public:
    ValueTween(Owner owner, std::function<T()> getter, std::function<void(T)> setter, T to, double duration)
        : TweenCore(owner), _getter(std::move(getter)), _setter(std::move(setter)), _to(to), _duration(duration) {}
    // A fixed start value instead of the getter's.
    void setFrom(T from) {
        _from = from;
        _hasFrom = true;
    }
    double cycleDuration() const override { return _duration; }

protected:
    void captureStart() override {
        _start = _hasFrom ? _from : (_getter ? _getter() : _to);
        _end = relative ? tweenAdd(_start, _to) : _to;
    }
    void render(double cycleTime, int cycle, bool) override {
        if (!owner().alive() || !_setter) return;
        double t = _duration > 0 ? cycleTime / _duration : 1.0;
        if (loopType == LoopType::Yoyo && (cycle % 2) == 1) t = 1.0 - t;
        _setter(tweenLerp(_start, _end, evaluateEase(ease, static_cast<float>(t))));
    }

private:
    std::function<T()> _getter;
    std::function<void(T)> _setter;
    T _to{}, _from{}, _start{}, _end{};
    bool _hasFrom = false;
    double _duration;
};

// A 64-bit integer value from `from` to `to`, rounded to the nearest integer at each step.
class Int64Tween : public TweenCore {
public:
    Int64Tween(Owner owner, int64_t from, int64_t to, double duration, std::function<void(int64_t)> onValue)
        : TweenCore(owner), _from(from), _to(to), _duration(duration), _onValue(std::move(onValue)) {}
    double cycleDuration() const override { return _duration; }

protected:
    void render(double cycleTime, int cycle, bool) override;

private:
    int64_t _from, _to;
    double _duration;
    std::function<void(int64_t)> _onValue;
};

// Cubic Bezier segments through waypoints given in threes: the segment's end point, then its
// first and second control points. The first segment starts where the target is. Speed is
// even along the path (arc length sampled `resolution` times a segment) before the ease.
class PathTween : public TweenCore {
public:
    PathTween(Owner owner, std::function<Vec3()> getter, std::function<void(Vec3)> setter,
              std::vector<Vec3> waypoints, double duration, int resolution);
    double cycleDuration() const override { return _duration; }
    // The point at path fraction u in [0, 1] (by length), once started.
    Vec3 pointAt(float u) const;

protected:
    void captureStart() override;
    void render(double cycleTime, int cycle, bool) override;

private:
    std::function<Vec3()> _getter;
    std::function<void(Vec3)> _setter;
    std::vector<Vec3> _waypoints;
    double _duration;
    int _resolution;
    std::vector<Vec3> _samples;     // along the whole path
    std::vector<float> _lengths;    // cumulative length at each sample
};

// Tween registry and its per-frame pass.
class TweenManager {
public:
    static TweenHandle add(std::shared_ptr<TweenCore> tween);
    // Takes a tween out of the manager's list (it became a sequence step).
    static void adopt(TweenCore& tween);
    // Steps every running tween; returns how many were stepped.
    static int update();
    static int killTarget(const Object* target, bool complete);
    static int killAll(bool complete);
    static bool isTweening(const Object* target);
    static size_t count();
    static void clear();
    // Ends a top-level tween: kill (optionally after completing it).
    static void finish(TweenCore& tween, bool complete);
};

} // namespace sl
