#pragma once
// The tweening facade: value tweens over getters and setters, node tweens, sequences and
// kills. Every tween starts playing at the next tween pass. Node tweens are owned by their
// node; value tweens name their owner (or Owner::none()).
//
// Fading an image, a text or a canvas group belongs to the widgets: they wrap
// Tweens::to<float>(widget, getter, setter, alpha, duration) with their own alpha accessors.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/anim/Sequence.h"
#include "platform/anim/Tween.h"

namespace sl {

class Node;

class Tweens {
public:
    // float, Vec2, Vec3 or Color from the getter's value at start to `to`.
    template <class T>
    static TweenHandle to(Owner owner, std::function<T()> getter, std::function<void(T)> setter, T to,
                          float duration) {
        return TweenManager::add(std::make_shared<ValueTween<T>>(owner, std::move(getter), std::move(setter), to,
                                                                 duration > 0 ? duration : 0));
    }
    // From a fixed value to another, each step handed to `onValue`.
    template <class T>
    static TweenHandle fromTo(Owner owner, T from, T to, float duration, std::function<void(T)> onValue) {
        auto tw = std::make_shared<ValueTween<T>>(owner, nullptr, std::move(onValue), to, duration > 0 ? duration : 0);
        tw->setFrom(from);
        return TweenManager::add(tw);
    }
    static TweenHandle value(Owner owner, float from, float to, float duration, std::function<void(float)> onValue) {
        return fromTo<float>(owner, from, to, duration, std::move(onValue));
    }
    // 64-bit integers, rounded at every step; the last step gives exactly `to`.
    static TweenHandle value64(Owner owner, int64_t from, int64_t to, float duration,
                               std::function<void(int64_t)> onStep);
    // A cubic Bezier path from the getter's value at start through waypoints in threes (end,
    // control 1, control 2), as Util::getAverageBezierPath gives them.
    static TweenHandle path(Owner owner, std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                            std::vector<Vec3> waypoints, float duration, int resolution = 10);

    // --- node tweens (owner: the node) ---
    static TweenHandle moveLocal(Node* node, Vec3 to, float duration);
    static TweenHandle moveLocalX(Node* node, float to, float duration);
    static TweenHandle moveLocalY(Node* node, float to, float duration);
    static TweenHandle move(Node* node, Vec3 worldTo, float duration);
    static TweenHandle moveAnchored(Node* node, Vec2 to, float duration);
    static TweenHandle moveAnchoredX(Node* node, float to, float duration);
    static TweenHandle moveAnchoredY(Node* node, float to, float duration);
    static TweenHandle scale(Node* node, Vec3 to, float duration);
    // Uniform: (s, s, s).
    static TweenHandle scale(Node* node, float to, float duration);
    // Local z rotation in degrees, taken as numbers (0 to 720 turns twice).
    static TweenHandle rotate(Node* node, float toDegrees, float duration);
    static TweenHandle size(Node* node, Vec2 sizeDelta, float duration);
    // World position along a Bezier path.
    static TweenHandle movePath(Node* node, std::vector<Vec3> waypoints, float duration, int resolution = 10);
    static TweenHandle movePath(Node* node, const std::array<Vec3, 3>& waypoints, float duration, int resolution = 10) {
        return movePath(node, std::vector<Vec3>(waypoints.begin(), waypoints.end()), duration, resolution);
    }

    static Sequence sequence(Owner owner);

    // Kills the tweens owned by target (completing them first when asked); how many.
    static int kill(const Object* target, bool complete = false);
    static int killAll(bool complete = false);
    static bool isTweening(const Object* target);
    static size_t count();
};

} // namespace sl
