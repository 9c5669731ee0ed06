#pragma once
// Animator: plays the clips of a shared AnimatorController on its node and the nodes below.
// SetTrigger marks a trigger; at the next animator pass the first pending trigger that names
// a clip is used up and that clip starts from 0 (sampled at 0 in that pass, then advanced by
// the game time of each later pass). A finished clip holds its last pose. Enabling the
// animator starts the default clip, if any; triggers set meanwhile stay pending.
// Clip events call, in this order, the callbacks bound with bindEvent, the methods that
// components on the node registered with AnimationEvents, and the event receiver.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimClip.h"
#include "platform/scene/Component.h"

namespace sl {

class Animator : public ComponentOf<Animator> {
public:
    Animator() = default;
    // A copy shares the controller; bindings and play state are the copy's own.
    Animator(const Animator& other) : ComponentOf<Animator>(other), _controller(other._controller) {}

    void setController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return _controller.get(); }

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool isTriggerSet(const std::string& name) const;

    // Starts a clip at once (sampled at 0 now); false for an unknown clip.
    bool play(const std::string& clip);
    void stop();
    // A clip is running: not yet at its end, or looping.
    bool playing() const { return _clip && !_finished; }
    const std::string& currentClip() const;
    double clipTime() const { return _time; }

    void bindEvent(const std::string& name, std::function<void()> fn);
    void unbindEvent(const std::string& name);
    // Called for every clip event after the bound callbacks and AnimationEvents; returns how
    // many components took it. Layouts install one that calls registered methods by name.
    using EventReceiver = std::function<int(Node& node, const std::string& name)>;
    void setEventReceiver(EventReceiver receiver) { _receiver = std::move(receiver); }

    // One pass of this animator; updateAll calls it for every live, enabled animator.
    void step(float dt);
    // Returns how many of them had a clip running or a trigger waiting.
    static int updateAll(float dt);
    // Some live animator has a clip running or a trigger waiting: the next pass moves something.
    static bool anyRunning();
    static void clearRegistry();

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    std::string typeName() const override { return "Animator"; }

private:
    void start(const AnimationClip* clip);
    void sample();
    // Fires the events in (from, to], or [from, to] when inclusiveFrom; false once the node died.
    bool fireEvents(double from, double to, bool inclusiveFrom);
    bool fireEvent(const std::string& name);
    Node* trackTarget(size_t track);

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<std::string> _triggers; // pending, in the order set
    const AnimationClip* _clip = nullptr;
    double _time = 0;
    bool _finished = false;
    std::vector<Ref<Node>> _targets; // per track of the current clip
    std::map<std::string, std::vector<std::function<void()>>> _bindings;
    EventReceiver _receiver;
};

} // namespace sl
