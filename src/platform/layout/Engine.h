#pragma once
// The frame driver. Engine::frame(realDeltaSeconds) runs one frame in the engine's order:
// main-thread posts -> input -> timers -> start/update -> routines -> tweens and animators ->
// lateUpdate -> end-of-frame callbacks -> layout pass. Drawing follows, by the render back end.
// Every step is guarded: an exception from one callback is logged and the frame goes on.
#include "platform/scene/Scene.h"

namespace sl {

// What ran in one frame, by step: posted callbacks, input events that reached the game, timer
// callbacks, routines resumed, tweens and animators stepped, end-of-frame callbacks.
struct FrameActivity {
    int posts = 0, inputs = 0, timers = 0, routines = 0, tweens = 0, animators = 0, endOfFrame = 0;
    bool any() const { return posts + inputs + timers + routines + tweens + animators + endOfFrame > 0; }
};

class Engine {
public:
    // One frame over the current scene.
    static FrameActivity frame(float realDeltaSeconds);
    // One frame over the given scene (made current for the frame).
    static FrameActivity frame(Scene& scene, float realDeltaSeconds);

    // Real seconds until a frame would run something timed or queued: 0 when something waits
    // for the very next frame (a tween, a post, a held pointer...), infinity when nothing waits
    // on time. What a behaviour does in its update is not known here.
    static double nextDue();

    // Runs the layout pass alone, e.g. before a screenshot of a freshly built tree.
    static void layout(Scene& scene);

    // Back to a clean start: time, timers, tweens, routines, input, touch blocker, graveyard.
    // For tests; scenes are left to their owners.
    static void reset();
};

} // namespace sl
