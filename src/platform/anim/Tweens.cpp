/*
 * Builds tweens and hands them to TweenManager, keeping no state here. The node functions differ
 * in the accessor pair they pass: nodeTween binds the pair to the node and goes through
 * Tweens::to, while movePath goes through path. Getters are not called during these calls but when
 * the tween first leaves its delay, so a step queued behind another starts from the value the
 * earlier one left. Kills and queries are forwarded to the manager.
 */
#include "platform/anim/Tweens.h"

#include "platform/scene/Node.h"

namespace sl {

namespace {
// The test is written so that NaN also gives 0, since every comparison with NaN is false.
float nonNegative(float d) { return d > 0 ? d : 0; }

// The node stays valid for the setter because a dead owner stops rendering first.
template <class T, class Get, class Set>
TweenHandle nodeTween(Node* node, T to, float duration, Get get, Set set) {
    return Tweens::to<T>(Owner(node), [node, get] { return get(*node); }, [node, set](T v) { set(*node, v); }, to,
                         duration);
}
} // namespace

// Both ends stay int64_t in the tween; a float tween would already round 16777217 to 16777216. The
// start is fixed by the caller, so no getter is needed.
TweenHandle Tweens::value64(Owner owner, int64_t from, int64_t to, float duration, std::function<void(int64_t)> onStep) {
    return TweenManager::add(std::make_shared<Int64Tween>(owner, from, to, nonNegative(duration), std::move(onStep)));
}

TweenHandle Tweens::path(Owner owner, std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                         std::vector<Vec3> waypoints, float duration, int resolution) {
    return TweenManager::add(std::make_shared<PathTween>(owner, std::move(getter), std::move(setter),
                                                         std::move(waypoints), nonNegative(duration), resolution));
}

TweenHandle Tweens::moveLocal(Node* node, Vec3 to, float duration) {
    return nodeTween<Vec3>(node, to, duration, [](Node& n) { return n.localPosition(); },
                           [](Node& n, Vec3 v) { n.setLocalPosition(v); });
}
// The setter rereads the position and replaces x alone, so y and z keep what other code wrote
// since the last step. This lets moveLocalX and moveLocalY run together on one node.
TweenHandle Tweens::moveLocalX(Node* node, float to, float duration) {
    return nodeTween<float>(node, to, duration, [](Node& n) { return n.localPosition().x; }, [](Node& n, float v) {
        Vec3 p = n.localPosition();
        p.x = v;
        n.setLocalPosition(p);
    });
}
TweenHandle Tweens::moveLocalY(Node* node, float to, float duration) {
    return nodeTween<float>(node, to, duration, [](Node& n) { return n.localPosition().y; }, [](Node& n, float v) {
        Vec3 p = n.localPosition();
        p.y = v;
        n.setLocalPosition(p);
    });
}
TweenHandle Tweens::move(Node* node, Vec3 worldTo, float duration) {
    return nodeTween<Vec3>(node, worldTo, duration, [](Node& n) { return n.position(); },
                           [](Node& n, Vec3 v) { n.setPosition(v); });
}
TweenHandle Tweens::moveAnchored(Node* node, Vec2 to, float duration) {
    return nodeTween<Vec2>(node, to, duration, [](Node& n) { return n.anchoredPosition(); },
                           [](Node& n, Vec2 v) { n.setAnchoredPosition(v); });
}
TweenHandle Tweens::moveAnchoredX(Node* node, float to, float duration) {
    return nodeTween<float>(node, to, duration, [](Node& n) { return n.anchoredPosition().x; },
                            [](Node& n, float v) { n.setAnchoredPosition({v, n.anchoredPosition().y}); });
}
TweenHandle Tweens::moveAnchoredY(Node* node, float to, float duration) {
    return nodeTween<float>(node, to, duration, [](Node& n) { return n.anchoredPosition().y; },
                            [](Node& n, float v) { n.setAnchoredPosition({n.anchoredPosition().x, v}); });
}
TweenHandle Tweens::scale(Node* node, Vec3 to, float duration) {
    return nodeTween<Vec3>(node, to, duration, [](Node& n) { return n.localScale(); },
                           [](Node& n, Vec3 v) { n.setLocalScale(v); });
}
// Each axis still starts from its own scale: from (1, 2, 1) to 3 with a linear ease, halfway is
// (2, 2.5, 2).
TweenHandle Tweens::scale(Node* node, float to, float duration) { return scale(node, Vec3{to, to, to}, duration); }
// The angle is a plain float with no shortest way round: a start read as 350 with a target of 10
// turns back through 340 degrees.
TweenHandle Tweens::rotate(Node* node, float toDegrees, float duration) {
    return nodeTween<float>(node, toDegrees, duration, [](Node& n) { return n.localEulerZ(); },
                            [](Node& n, float v) { n.setLocalEulerZ(v); });
}
// sizeDelta is the value to reach, not an amount to add, unless setRelative is called on the
// handle.
TweenHandle Tweens::size(Node* node, Vec2 sizeDelta, float duration) {
    return nodeTween<Vec2>(node, sizeDelta, duration, [](Node& n) { return n.sizeDelta(); },
                           [](Node& n, Vec2 v) { n.setSizeDelta(v); });
}
TweenHandle Tweens::movePath(Node* node, std::vector<Vec3> waypoints, float duration, int resolution) {
    return path(Owner(node), [node] { return node->position(); }, [node](Vec3 p) { node->setPosition(p); },
                std::move(waypoints), duration, resolution);
}

// The core is registered while it still has no steps; the returned Sequence shares it, so the
// caller fills in the one the manager already holds.
Sequence Tweens::sequence(Owner owner) {
    auto core = std::make_shared<SequenceCore>(owner);
    TweenManager::add(core);
    return Sequence(core);
}

int Tweens::kill(const Object* target, bool complete) { return TweenManager::killTarget(target, complete); }
int Tweens::killAll(bool complete) { return TweenManager::killAll(complete); }
bool Tweens::isTweening(const Object* target) { return TweenManager::isTweening(target); }
size_t Tweens::count() { return TweenManager::count(); }

} // namespace sl
