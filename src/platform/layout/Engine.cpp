/*
 * Runs a frame by making one scene current, advancing Time and then calling the subsystems in a
 * fixed order, with the guarded steps writing their counts into a single FrameActivity. A count
 * stays at zero when its step throws before returning. reset clears the static state that frames
 * share.
 */
#include "platform/layout/Engine.h"

#include "platform/anim/AnimSystem.h"
#include "platform/anim/Time.h"
#include "platform/core/MainThread.h"
#include "platform/input/Input.h"
#include "platform/ui/LayoutGroup.h"

namespace sl {

FrameActivity Engine::frame(float realDeltaSeconds) { return frame(Scene::current(), realDeltaSeconds); }

FrameActivity Engine::frame(Scene& scene, float realDeltaSeconds) {
    // Stays null when no scene was current, so the restore at the end brings back that state too.
    Scene* previous = Scene::hasCurrent() ? &Scene::current() : nullptr;
    Scene::setCurrent(&scene);
    Time::beginFrame(realDeltaSeconds);
    FrameActivity a;
    LifeCycle::guarded("posted callbacks", [&] { a.posts = MainThread::drain(); });
    LifeCycle::guarded("input", [&] { a.inputs = Input::processFrame(scene); });
    LifeCycle::guarded("timers", [&] { a.timers = AnimSystem::updateTimers(); });
    LifeCycle::runUpdate(scene);
    LifeCycle::guarded("routines", [&] { a.routines = AnimSystem::updateRoutines(); });
    LifeCycle::guarded("tweens", [&] { a.tweens = AnimSystem::updateTweens(); });
    LifeCycle::guarded("animators", [&] { a.animators = AnimSystem::updateAnimators(); });
    LifeCycle::runLateUpdate(scene);
    LifeCycle::guarded("end of frame", [&] { a.endOfFrame = AnimSystem::runEndOfFrame(); });
    // Comes before layout so that the pass works on the tree without the nodes destroyed this
    // frame.
    LifeCycle::guarded("deferred destroy", [] { Node::flushDeferredDestroys(); });
    LifeCycle::guarded("layout", [&] { LayoutSystem::run(scene); });
    // Memory of what died this frame goes now that no callback of the frame still runs.
    Graveyard::flush();
    Scene::setCurrent(previous);
    return a;
}

double Engine::nextDue() {
    if (MainThread::pending() > 0 || Input::isPointerDown()) return 0;
    return AnimSystem::nextDue();
}

void Engine::layout(Scene& scene) { LayoutSystem::run(scene); }

void Engine::reset() {
    AnimSystem::clear();
    Time::reset();
    Input::reset();
    TouchBlocker::reset();
    // Same order as in a frame: pending destroys run before the graveyard is emptied.
    Node::flushDeferredDestroys();
    Graveyard::flush();
}

} // namespace sl
