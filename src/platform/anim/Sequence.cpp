/*
 * Plays tweens and callbacks as one tween. The building calls put steps into a list sorted by
 * start time; each inserted step is marked nested, so TweenManager leaves it alone and the
 * sequence drives it. TweenCore::goTo calls render with a time inside the current cycle, and
 * render moves the steps to their own local times, forward through advanceTo or backward in
 * reverse order. _pos holds where the last move ended, and the direction of the next move comes
 * from it.
 */
#include "platform/anim/Sequence.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace sl {

namespace {
// A zero-length step that runs a function when time passes it going forward.
class CallbackStep : public TweenCore {
public:
    CallbackStep(Owner owner, std::function<void()> fn) : TweenCore(owner), _fn(std::move(fn)) {}
    double cycleDuration() const override { return 0; }
    // Clearing the flag lets the callback fire again when the sequence replays or time has gone
    // back before it.
    void rewind() override {
        TweenCore::rewind();
        _fired = false;
    }

protected:
    void render(double, int, bool forward) override {
        // Marked before the call, so that a callback completing its own sequence does not
        // run again on the way to the end.
        if (!forward || _fired) return;
        _fired = true;
        call(_fn, "sequence callback");
    }

private:
    std::function<void()> _fn;
    bool _fired = false;
};
} // namespace

bool SequenceCore::contains(const TweenCore* t) const {
    for (const auto& s : _steps) {
        if (s.tween.get() == t) return true;
        if (auto* sub = dynamic_cast<const SequenceCore*>(s.tween.get()); sub && sub->contains(t)) return true;
    }
    return false;
}

bool SequenceCore::insert(double at, std::shared_ptr<TweenCore> step) {
    if (!step) return false;
    if (step.get() == this || step->nested || step->killed || step->elapsed > 0 || step->position() > 0 ||
        contains(step.get())) {
        Log::error("[Tween] a sequence step must be a fresh tween that is not in a sequence yet");
        return false;
    }
    // A sequence inside itself would make cycleDuration recurse without end, and the shared
    // pointers would keep each other alive.
    if (auto* sub = dynamic_cast<SequenceCore*>(step.get()); sub && sub->contains(this)) {
        Log::error("[Tween] a sequence cannot contain itself");
        return false;
    }
    if (nested || position() > 0 || elapsed > 0) {
        Log::error("[Tween] steps can only be added to a sequence before it plays");
        return false;
    }
    at = std::max(at, 0.0);
    TweenManager::adopt(*step);
    const double total = step->totalDuration();
    if (std::isinf(total)) {
        Log::error("[Tween] an endless loop in a sequence is played once");
        // An infinite step would make the cycle infinite, and a step appended after it would have
        // no finite start.
        step->loops = 1;
    }
    // upper_bound puts the step behind those with the same start, so equal times play in the order
    // they were added: with starts 0, 1, 1, 2 a new step at 1 goes to index 3.
    auto pos = std::upper_bound(_steps.begin(), _steps.end(), at, [](double a, const Step& s) { return a < s.start; });
    _steps.insert(pos, Step{at, std::move(step)});
    _lastStart = at;
    return true;
}

void SequenceCore::insertCallback(double at, std::function<void()> fn) {
    insert(at, std::make_shared<CallbackStep>(owner(), std::move(fn)));
}

// Computed from the steps on each call, so a later change to a step's delay or loops changes the
// length, while the starts already given to other steps stay put.
double SequenceCore::cycleDuration() const {
    double d = _intervalEnd;
    for (const auto& s : _steps) d = std::max(d, s.start + s.tween->totalDuration());
    return d;
}

void SequenceCore::appendInterval(double seconds) {
    // Only the end moves. After a step from 0 to 1, an interval of 0.5 sets _intervalEnd to 1.5,
    // where the next append lands, while join still uses the step's start at 0.
    if (seconds > 0) _intervalEnd = cycleDuration() + seconds;
}

void SequenceCore::prependInterval(double seconds) {
    if (seconds <= 0) return;
    for (auto& s : _steps) s.start += seconds;
    _intervalEnd += seconds;
    _lastStart += seconds;
}

void SequenceCore::rewind() {
    TweenCore::rewind();
    beginCycle();
}

void SequenceCore::beginCycle() {
    _pos = 0;
    for (auto& s : _steps) s.tween->rewind();
}

void SequenceCore::fireKill() {
    TweenCore::fireKill();
    // The manager skips nested tweens, so their onKill is reached from here, after the sequence's
    // own.
    for (auto& s : _steps) s.tween->fireKill();
}

void SequenceCore::render(double cycleTime, int cycle, bool) {
    double t = cycleTime;
    // On an odd yoyo cycle the timeline runs backward: in a cycle of 2, cycle time 0.5 becomes t =
    // 1.5. This is why direction is taken from _pos and not from the tween's forward flag.
    if (loopType == LoopType::Yoyo && (cycle % 2) == 1) t = cycleDuration() - cycleTime;
    if (!owner().alive() && !guaranteed) return;
    if (t >= _pos) {
        // Cut the move at every step boundary in between, so that order follows time.
        std::vector<double> cuts;
        for (const auto& s : _steps) {
            const double end = s.start + s.tween->totalDuration();
            if (s.start > _pos && s.start < t) cuts.push_back(s.start);
            if (end > _pos && end < t) cuts.push_back(end);
        }
        std::sort(cuts.begin(), cuts.end());
        // With one step over 0 to 1 and another over 1 to 2, a move from 0.9 to 1.5 stops at 1
        // first, so the first step completes before the second gets past its start.
        for (double c : cuts) {
            advanceTo(c);
            if (killed) return;
        }
        advanceTo(t);
    } else {
        for (auto it = _steps.rbegin(); it != _steps.rend(); ++it) {
            if (killed) return;
            TweenCore& step = *it->tween;
            if (it->start > _pos) continue; // never reached on the way out
            // A zero-length step has no start value to show, and landing exactly on its time
            // already rearms it for the next forward pass.
            const bool instant = step.totalDuration() <= 0;
            if (t < it->start || (instant && t <= it->start)) {
                // Back before the step: show its start and let it play again going forward.
                if (!instant) step.goTo(0);
                step.rewind();
            } else if (t - it->start < step.position() || step.atEnd()) {
                step.goTo(t - it->start);
            }
        }
        _pos = t;
    }
}

void SequenceCore::advanceTo(double t) {
    for (auto& s : _steps) {
        if (killed) return;
        // The list is sorted by start, so no later step can be due either.
        if (s.start > t + kTweenSlack) break;
        const double total = s.tween->totalDuration();
        double local = std::clamp(t - s.start, 0.0, total);
        if (total - local < kTweenSlack) local = total;
        // A finished step is left alone; goTo would write its end value and call onStep again on
        // each later move.
        if (s.tween->atEnd() && local >= total) continue;
        s.tween->goTo(local);
    }
    _pos = t;
}

// ---------------------------------------------------------------- builder

Sequence& Sequence::append(const TweenHandle& tween) {
    // A refused step is logged and the chain goes on; once the sequence itself is gone the call
    // does nothing.
    if (auto s = seq()) s->insert(s->length(), tween.core());
    return *this;
}
Sequence& Sequence::join(const TweenHandle& tween) {
    if (auto s = seq()) s->insert(s->lastStart(), tween.core());
    return *this;
}
Sequence& Sequence::insert(float atSeconds, const TweenHandle& tween) {
    if (auto s = seq()) s->insert(atSeconds, tween.core());
    return *this;
}
Sequence& Sequence::appendInterval(float seconds) {
    if (auto s = seq()) s->appendInterval(seconds);
    return *this;
}
Sequence& Sequence::prependInterval(float seconds) {
    if (auto s = seq()) s->prependInterval(seconds);
    return *this;
}
Sequence& Sequence::appendCallback(std::function<void()> fn) {
    // A callback has no length, so after a 1-second tween it sits at 1 and the next append also
    // starts at 1, behind it. It also becomes the step that join aligns with.
    if (auto s = seq()) s->insertCallback(s->length(), std::move(fn));
    return *this;
}
Sequence& Sequence::joinCallback(std::function<void()> fn) {
    if (auto s = seq()) s->insertCallback(s->lastStart(), std::move(fn));
    return *this;
}
Sequence& Sequence::insertCallback(float atSeconds, std::function<void()> fn) {
    if (auto s = seq()) s->insertCallback(atSeconds, std::move(fn));
    return *this;
}

} // namespace sl
