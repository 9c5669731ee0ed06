#pragma once
// Sequence: tweens and callbacks placed on one timeline. append puts a step after everything
// so far, join starts it with the previous step, insert at a given time. A big frame is cut at
// every step boundary it spans, so steps and callbacks run in time order whatever the frame
// length. Callbacks run when time passes them going forward (not on a yoyo's way back).
#include <functional>
#include <memory>
#include <vector>

#include "platform/anim/Tween.h"

namespace sl {

class SequenceCore : public TweenCore {
public:
    explicit SequenceCore(Owner owner) : TweenCore(owner) {}
    double cycleDuration() const override;

    bool insert(double at, std::shared_ptr<TweenCore> step);
    void insertCallback(double at, std::function<void()> fn);
    void appendInterval(double seconds);
    void prependInterval(double seconds);
    double length() const { return cycleDuration(); }
    double lastStart() const { return _lastStart; }

    void rewind() override;
    void fireKill() override;

protected:
    void render(double cycleTime, int cycle, bool forward) override;
    void beginCycle() override;

private:
    struct Step {
        double start;
        std::shared_ptr<TweenCore> tween;
    };
    void advanceTo(double t);
    bool contains(const TweenCore* t) const;

    std::vector<Step> _steps; // sorted by start, stable
    double _intervalEnd = 0; // end of the last interval (steps may reach further)
    double _lastStart = 0;
    double _pos = 0;
};

// A handle with the building calls. Steps must be fresh tweens (not yet played, not nested).
class Sequence : public TweenHandle {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<SequenceCore> core) : TweenHandle(core), _seq(core) {}

    Sequence& append(const TweenHandle& tween);
    Sequence& join(const TweenHandle& tween);
    Sequence& insert(float atSeconds, const TweenHandle& tween);
    Sequence& appendInterval(float seconds);
    Sequence& prependInterval(float seconds);
    Sequence& appendCallback(std::function<void()> fn);
    Sequence& joinCallback(std::function<void()> fn);
    Sequence& insertCallback(float atSeconds, std::function<void()> fn);

private:
    std::shared_ptr<SequenceCore> seq() const { return _seq.lock(); }
    std::weak_ptr<SequenceCore> _seq;
};

} // namespace sl
