#pragma once
// The per-frame passes of everything timed: timers, routines, tweens, animators and the
// end-of-frame callbacks. The frame driver calls them in the engine's frame order:
// posts -> input -> timers -> update -> routines -> tweens and animators -> lateUpdate ->
// end-of-frame -> layout -> draw.
#include <functional>

#include "platform/anim/Owner.h"

namespace sl {

struct AnimSystem {
    static void updateTimers();
    static void updateRoutines();
    static void updateTweens();
    static void updateAnimators();
    // Runs the callbacks queued with atEndOfFrame and resumes routines awaiting endOfFrame().
    static void runEndOfFrame();

    // Queues fn for this frame's end-of-frame pass; skipped when the owner is gone by then.
    static void atEndOfFrame(Owner owner, std::function<void()> fn);

    // Drops every timer, routine, tween, end-of-frame callback and animator registration
    // without running any callback. For tests and scene resets.
    static void clear();
};

} // namespace sl
