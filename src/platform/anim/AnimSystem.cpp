#include "platform/anim/AnimSystem.h"

#include <algorithm>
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

int AnimSystem::updateTimers() { return Timers::update(Time::deltaTime()); }
int AnimSystem::updateRoutines() { return Routines::update(); }
int AnimSystem::updateTweens() { return TweenManager::update(); }
int AnimSystem::updateAnimators() { return Animator::updateAll(Time::deltaTime()); }

double AnimSystem::nextDue() {
    if (TweenManager::count() > 0 || Animator::anyRunning() || !endOfFrameCalls().empty()) return 0;
    double due = Routines::nextDue();
    if (Time::timeScale() > 0) due = std::min(due, Timers::nextDue() / Time::timeScale());
    return due;
}

int AnimSystem::runEndOfFrame() {
    // Calls queued by these calls wait for the next frame's end.
    auto calls = std::move(endOfFrameCalls());
    endOfFrameCalls().clear();
    int ran = 0;
    for (auto& c : calls) {
        if (!c.owner.alive() || !c.fn) continue;
        ++ran;
        try {
            c.fn();
        } catch (const std::exception& e) {
            Log::error(std::string("[Engine] end-of-frame callback failed: ") + e.what());
        } catch (...) {
            Log::error("[Engine] end-of-frame callback failed: unknown exception");
        }
    }
    return ran + Routines::runEndOfFrame();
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
