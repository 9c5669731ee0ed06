/*
 * Passes each step of the frame on to timers, routines, tweens and animators, and keeps one queue
 * of its own for end-of-frame callbacks. atEndOfFrame adds to that queue and runEndOfFrame takes
 * it whole, so a queued callback runs at most once. The queue belongs to the current AppContext,
 * so both must be called under the same context to meet.
 */
#include "platform/anim/AnimSystem.h"

#include <exception>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/Routine.h"
#include "platform/anim/Time.h"
#include "platform/anim/Timers.h"
#include "platform/anim/Tween.h"
#include "platform/core/AppContext.h"
#include "platform/core/Log.h"

namespace sl {

namespace {
struct EndOfFrameCall {
    Owner owner;
    std::function<void()> fn;
};
struct EndOfFrameCalls {
    std::vector<EndOfFrameCall> calls;
};
std::vector<EndOfFrameCall>& endOfFrameCalls() { return AppContext::current().get<EndOfFrameCalls>().calls; }
} // namespace

void AnimSystem::updateTimers() { Timers::update(Time::deltaTime()); }
void AnimSystem::updateRoutines() { Routines::update(); }
void AnimSystem::updateTweens() { TweenManager::update(); }
void AnimSystem::updateAnimators() { Animator::updateAll(Time::deltaTime()); }

void AnimSystem::runEndOfFrame() {
    // Calls queued by these calls wait for the next frame's end.
    auto calls = std::move(endOfFrameCalls());
    // A moved-from vector is valid but its contents are unspecified, so it is emptied before
    // callbacks queue into it.
    endOfFrameCalls().clear();
    for (auto& c : calls) {
        if (!c.owner.alive() || !c.fn) continue;
        try {
            c.fn();
        } catch (const std::exception& e) {
            Log::error(std::string("[Engine] end-of-frame callback failed: ") + e.what());
        } catch (...) {
            Log::error("[Engine] end-of-frame callback failed: unknown exception");
        }
    }
    // Routines resume after the queued callbacks, so they see what those changed.
    Routines::runEndOfFrame();
}

void AnimSystem::atEndOfFrame(Owner owner, std::function<void()> fn) {
    endOfFrameCalls().push_back({owner, std::move(fn)});
}

void AnimSystem::clear() {
    Timers::clear();
    Routines::clear();
    TweenManager::clear();
    Animator::clearRegistry();
    endOfFrameCalls().clear();
}

} // namespace sl
