#pragma once
// The frame driver. Engine::frame(realDeltaSeconds) runs one frame in the engine's order:
// main-thread posts -> input -> timers -> start/update -> routines -> tweens and animators ->
// lateUpdate -> end-of-frame callbacks -> layout pass. Drawing follows, by the render back end.
// Every step is guarded: an exception from one callback is logged and the frame goes on.
#include "platform/scene/Scene.h"

namespace sl {

class Engine {
public:
    // One frame over the current scene.
    static void frame(float realDeltaSeconds);
    // One frame over the given scene (made current for the frame).
    static void frame(Scene& scene, float realDeltaSeconds);

    // Runs the layout pass alone, e.g. before a screenshot of a freshly built tree.
    static void layout(Scene& scene);

    // Back to a clean start: time, timers, tweens, routines, input, touch blocker, graveyard.
    // For tests; scenes are left to their owners.
    static void reset();
};

} // namespace sl
