/*
 * Runs one frame by calling the engine's systems in a fixed order with the given scene as the
 * current one. Time advances first, so the callbacks that follow read this frame's values, and
 * layout comes after the steps that can change the tree.
 */
#include "platform/layout/Engine.h"

#include "platform/anim/AnimSystem.h"
#include "platform/anim/Time.h"
#include "platform/core/MainThread.h"
#include "platform/input/Input.h"
#include "platform/ui/LayoutGroup.h"

namespace sl {

void Engine::frame(float realDeltaSeconds) { frame(Scene::current(), realDeltaSeconds); }

void Engine::frame(Scene& scene, float realDeltaSeconds) {
    // Remembered so that a frame run on another scene, even from inside a frame, hands back the
    // scene that was current, or none.
    Scene* previous = Scene::hasCurrent() ? &Scene::current() : nullptr;
    Scene::setCurrent(&scene);
    Time::beginFrame(realDeltaSeconds);
    LifeCycle::guarded("posted callbacks", [] { MainThread::drain(); });
    LifeCycle::guarded("input", [&] { Input::processFrame(scene); });
    LifeCycle::guarded("timers", [] { AnimSystem::updateTimers(); });
    LifeCycle::runUpdate(scene);
    LifeCycle::guarded("routines", [] { AnimSystem::updateRoutines(); });
    LifeCycle::guarded("tweens", [] { AnimSystem::updateTweens(); });
    LifeCycle::guarded("animators", [] { AnimSystem::updateAnimators(); });
    LifeCycle::runLateUpdate(scene);
    LifeCycle::guarded("end of frame", [] { AnimSystem::runEndOfFrame(); });
    // Before layout, so nodes marked for destruction during the frame take no space in the pass.
    LifeCycle::guarded("deferred destroy", [] { Node::flushDeferredDestroys(); });
    LifeCycle::guarded("layout", [&] { LayoutSystem::run(scene); });
    // Memory of what died this frame goes now that no callback of the frame still runs.
    Graveyard::flush();
    Scene::setCurrent(previous);
}

void Engine::layout(Scene& scene) { LayoutSystem::run(scene); }

void Engine::reset() {
    AnimSystem::clear();
    Time::reset();
    Input::reset();
    TouchBlocker::reset();
    // Pending destroys are carried out before the graveyard is emptied, in the same order as in a
    // frame.
    Node::flushDeferredDestroys();
    Graveyard::flush();
}

} // namespace sl
