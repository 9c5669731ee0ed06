#pragma once
// The per-frame passes of everything timed: timers, routines, tweens, animators and the
// end-of-frame callbacks. The frame driver calls them in the engine's frame order:
// posts -> input -> timers -> update -> routines -> tweens and animators -> lateUpdate ->
// end-of-frame -> layout -> draw.
#include <functional>

#include "platform/anim/Owner.h"

namespace sl {

// Each pass returns how many callbacks, routines, tweens or animators it ran.
struct AnimSystem {
    static int updateTimers();
    static int updateRoutines();
    static int updateTweens();
    static int updateAnimators();
    // Runs the callbacks queued with atEndOfFrame and resumes routines awaiting endOfFrame().
    static int runEndOfFrame();

    // Real seconds until the next pass would run something: 0 when a tween, an animator, a
    // routine or an end-of-frame callback waits for the next frame; infinity when nothing waits.
    static double nextDue();

    // Queues fn for this frame's end-of-frame pass; skipped when the owner is gone by then.
    static void atEndOfFrame(Owner owner, std::function<void()> fn);

    // Drops every timer, routine, tween, end-of-frame callback and animator registration
    // without running any callback. For tests and scene resets.
    static void clear();
};

} // namespace sl
