#include "platform/anim/Animator.h"

#include <algorithm>
#include <exception>

#include "platform/anim/AnimTargets.h"
#include "platform/anim/AnimationEvents.h"
#include "platform/core/AppContext.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"

namespace sl {

namespace {
// Game time is summed from float frame deltas; an event or an end counts as reached within this.
constexpr double kSlack = 1e-5;

struct LiveAnimators {
    std::vector<Ref<Animator>> list;
};
std::vector<Ref<Animator>>& registry() { return AppContext::current().get<LiveAnimators>().list; }
} // namespace

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    // _clip points into the old controller, which may just have been freed, so it must not outlive
    // the swap.
    _clip = nullptr;
    _targets.clear();
    if (_controller && isActiveAndEnabled() && !_controller->defaultClip.empty()) play(_controller->defaultClip);
}

void Animator::SetTrigger(const std::string& name) {
    // A trigger already pending keeps its place in the queue, so setting it twice starts its clip
    // once.
    if (std::find(_triggers.begin(), _triggers.end(), name) == _triggers.end()) _triggers.push_back(name);
}

void Animator::ResetTrigger(const std::string& name) {
    _triggers.erase(std::remove(_triggers.begin(), _triggers.end(), name), _triggers.end());
}

bool Animator::isTriggerSet(const std::string& name) const {
    return std::find(_triggers.begin(), _triggers.end(), name) != _triggers.end();
}

const std::string& Animator::currentClip() const {
    static const std::string none;
    return _clip ? _clip->name : none;
}

bool Animator::play(const std::string& clip) {
    const AnimationClip* c = _controller ? _controller->clip(clip) : nullptr;
    if (!c) {
        Log::warning("[Animator] no clip '" + clip + "'");
        return false;
    }
    start(c);
    sample();
    // A window from 0 to 0 with its start included fires the events at time 0, which later steps
    // leave out.
    if (isAlive()) fireEvents(0, 0, true);
    return true;
}

void Animator::stop() {
    _clip = nullptr;
    _targets.clear();
    _finished = false;
}

void Animator::start(const AnimationClip* clip) {
    _clip = clip;
    _time = 0;
    _finished = false;
    _targets.assign(clip->tracks.size(), Ref<Node>());
}

void Animator::bindEvent(const std::string& name, std::function<void()> fn) {
    if (fn) _bindings[name].push_back(std::move(fn));
}

void Animator::unbindEvent(const std::string& name) { _bindings.erase(name); }

// Looks the node up on first use and remembers it. A node that has died or was not found is looked
// up again at the next sample, so a child added later is picked up.
Node* Animator::trackTarget(size_t i) {
    if (Node* n = _targets[i].get()) return n;
    Node* self = node();
    if (!self) return nullptr;
    const std::string& path = _clip->tracks[i].path;
    Node* n = path.empty() ? self : self->find(path);
    _targets[i] = Ref<Node>(n);
    return n;
}

void Animator::sample() {
    if (!_clip) return;
    const float t = static_cast<float>(_time);
    for (size_t i = 0; i < _clip->tracks.size(); ++i) {
        const AnimTrack& track = _clip->tracks[i];
        Node* target = trackTarget(i);
        if (!target) continue; // a missing path animates nothing
        const auto v = track.sample(t);
        switch (track.kind) {
        case TrackKind::Position: target->setAnchoredPosition({v[0], v[1]}); break;
        case TrackKind::Scale: target->setLocalScale({v[0], v[1], v[2]}); break;
        case TrackKind::Rotation: target->setLocalEulerZ(v[0]); break;
        case TrackKind::Alpha:
        {
            IAlphaTarget* best = nullptr;
            for (IAlphaTarget* a : target->getComponents<IAlphaTarget>())
                if (!best || a->animAlphaPriority() > best->animAlphaPriority()) best = a;
            if (best) best->setAnimAlpha(v[0]);
            break;
        }
        case TrackKind::Color:
            if (auto* c = target->getComponent<IColorTarget>()) c->setAnimColor({v[0], v[1], v[2], v[3]});
            break;
        case TrackKind::Active: target->setActive(v[0] > 0.5f); break;
        }
        if (!isAlive() || !_clip) return;
    }
}

// Offers the event to each kind of receiver in turn; an exception is logged and the next one still
// runs. After a false result the caller must not touch members, as the animator is dead.
bool Animator::fireEvent(const std::string& name) {
    int taken = 0;
    auto guarded = [&](const std::function<void()>& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            Log::error("[Animator] event '" + name + "' failed: " + e.what());
        } catch (...) {
            Log::error("[Animator] event '" + name + "' failed: unknown exception");
        }
    };
    if (auto it = _bindings.find(name); it != _bindings.end()) {
        // Copied so that a callback may bind or unbind this event during the loop. One that throws
        // still counts as a receiver.
        const auto fns = it->second;
        for (const auto& fn : fns) {
            guarded(fn);
            ++taken;
            if (!isAlive()) return false;
        }
    }
    Node* n = node();
    if (n && AnimationEvents::has(name)) {
        guarded([&] { taken += AnimationEvents::dispatch(*n, name); });
        if (!isAlive()) return false;
    }
    if (n && _receiver && n->isAlive()) {
        const EventReceiver receiver = _receiver; // may be replaced by the call
        guarded([&] { taken += receiver(*n, name); });
        if (!isAlive()) return false;
    }
    if (taken == 0) Log::warning("[Animator] event '" + name + "' has no receiver on '" + (n ? n->name() : "") + "'");
    return isAlive();
}

bool Animator::fireEvents(double from, double to, bool inclusiveFrom) {
    if (!_clip) return true;
    const AnimationClip* clip = _clip;
    for (const auto& ev : clip->events) {
        // With the start left out, neighbouring steps share no event: one at 0.3 fires in the step
        // from 0.2 to 0.3 and not again in the step from 0.3 to 0.4.
        const bool after = inclusiveFrom ? ev.time + kSlack >= from : ev.time > from + kSlack;
        if (!after || ev.time > to + kSlack) continue;
        if (!fireEvent(ev.name)) return false;
        if (_clip != clip) return true; // the event started another clip
    }
    return true;
}

void Animator::step(float dt) {
    if (!_controller) return;
    // Triggers the controller does not know are passed over and stay pending, so a later
    // controller can still use them. One trigger at most is used up per pass.
    for (size_t i = 0; i < _triggers.size(); ++i) {
        const auto it = _controller->triggers.find(_triggers[i]);
        if (it == _controller->triggers.end()) continue;
        // Copied because an event fired by play may replace the controller that holds this string.
        const std::string clip = it->second;
        _triggers.erase(_triggers.begin() + static_cast<std::ptrdiff_t>(i));
        play(clip);
        return; // the new clip counts its time from the next pass
    }
    if (!_clip || _finished) return;
    const AnimationClip* clip = _clip;
    double from = _time;
    double to = _time + std::max(dt, 0.f);
    const double len = clip->length;
    // With length 1, time 0.9 and dt 0.3, the pose at 1 is set and events in (0.9, 1] fire; then
    // to becomes 0.2 and events in (0, 0.2] follow. A long dt repeats this for each whole cycle. A
    // length of 0 skips the wrapping, which would never end.
    if (clip->loop) {
        // Each wrap runs the rest of the cycle's events; time 0 events ran at the start.
        while (to + kSlack >= len && len > 0) {
            _time = len;
            sample();
            if (!isAlive() || !fireEvents(from, len, false) || _clip != clip) return;
            to -= len;
            from = 0;
            // to may have been up to kSlack short of len, which would leave a negative time here.
            if (to < kSlack) to = 0;
        }
        _time = to;
        sample();
        if (isAlive()) fireEvents(from, to, false);
        return;
    }
    if (to + kSlack >= len) {
        to = len;
        // Set before events fire: a callback that calls play clears the flag for its new clip, and
        // setting it afterwards would end that clip at once.
        _finished = true;
    }
    _time = to;
    sample();
    if (isAlive() && _clip == clip) fireEvents(from, to, false);
}

int Animator::updateAll(float dt) {
    int moving = 0;
    const auto snapshot = registry();
    for (const auto& r : snapshot) {
        Animator* a = r.get();
        if (!a || !a->isActiveAndEnabled()) continue;
        if (a->playing() || !a->_triggers.empty()) ++moving;
        try {
            a->step(dt);
        } catch (const std::exception& e) {
            Log::error(std::string("[Animator] step failed: ") + e.what());
        }
    }
    auto& v = registry();
    v.erase(std::remove_if(v.begin(), v.end(), [](const Ref<Animator>& r) { return !r; }), v.end());
    return moving;
}

bool Animator::anyRunning() {
    return std::any_of(registry().begin(), registry().end(), [](const Ref<Animator>& r) {
        const Animator* a = r.get();
        return a && a->isActiveAndEnabled() && (a->playing() || !a->_triggers.empty());
    });
}

void Animator::clearRegistry() { registry().clear(); }

void Animator::onEnable() {
    auto& v = registry();
    if (std::none_of(v.begin(), v.end(), [this](const Ref<Animator>& r) { return r.get() == this; }))
        v.push_back(Ref<Animator>(this));
    // Enabling starts afresh: without a default clip nothing plays, even if a clip was running
    // when the animator was disabled.
    stop();
    if (_controller && !_controller->defaultClip.empty()) play(_controller->defaultClip);
}

void Animator::onDisable() {
    auto& v = registry();
    v.erase(std::remove_if(v.begin(), v.end(), [this](const Ref<Animator>& r) { return r.same(this) || !r; }), v.end());
}

void Animator::onDestroy() { onDisable(); }

} // namespace sl
