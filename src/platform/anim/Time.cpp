/*
 * Keeps the frame clock in the current AppContext: beginFrame derives the deltas and adds them to
 * the running sums, and the getters only read them.
 */
#include "platform/anim/Time.h"

#include <algorithm>

#include "platform/core/AppContext.h"

namespace sl {

namespace {
struct TimeState {
    float delta = 0, unscaledDelta = 0, scale = 1;
    int64_t frames = 0;
    double time = 0, unscaledTime = 0, realtime = 0;
};
TimeState& state() { return AppContext::current().get<TimeState>(); }
} // namespace

void Time::beginFrame(float realDeltaSeconds) {
    auto& s = state();
    const float real = realDeltaSeconds > 0 ? realDeltaSeconds : 0.f; // also maps NaN to 0
    // The cap comes before the scale: a 0.5-second frame at scale 2 gives an unscaled delta of 0.1
    // and a delta of 0.2, while realtime grows by the full 0.5.
    s.unscaledDelta = std::min(real, kMaxDeltaTime);
    s.delta = s.unscaledDelta * s.scale;
    s.frames += 1;
    s.time += s.delta;
    s.unscaledTime += s.unscaledDelta;
    s.realtime += real;
}

float Time::deltaTime() { return state().delta; }
float Time::unscaledDeltaTime() { return state().unscaledDelta; }
float Time::timeScale() { return state().scale; }
// Takes effect at the next beginFrame; the current delta stays as it is.
void Time::setTimeScale(float scale) { state().scale = scale > 0 ? scale : 0.f; }
int64_t Time::frameCount() { return state().frames; }
double Time::time() { return state().time; }
double Time::unscaledTime() { return state().unscaledTime; }
double Time::realtimeSinceStartup() { return state().realtime; }
void Time::reset() { state() = TimeState{}; }

} // namespace sl
