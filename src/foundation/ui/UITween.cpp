/*
 * Builds each tween from a getter and a setter and registers it with TweenManager. Both lambdas
 * hold a Ref to the target and test it on every call, so a missing target yields a default value
 * and is never written to.
 */
#include "foundation/ui/UITween.h"

#include "platform/scene/Node.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace sl::uitween {

namespace {
// No start value is passed; the tween has to read it through get. Callers must spell out T,
// because it cannot be deduced from a lambda.
template <class T>
TweenHandle make(Owner owner, std::function<T()> get, std::function<void(T)> set, T to, float seconds) {
    return TweenManager::add(std::make_shared<ValueTween<T>>(owner, std::move(get), std::move(set), to, seconds));
}
} // namespace

TweenHandle localY(Node* n, float to, float seconds) {
    Ref<Node> r(n);
    return make<float>(
        Owner(n), [r] { return r ? r->localPosition().y : 0.f; },
        [r](float y) {
            if (!r) return;
            // The position is read afresh and only y replaced, so x and z stay free for other code
            // to change meanwhile.
            Vec3 p = r->localPosition();
            p.y = y;
            r->setLocalPosition(p);
        },
        to, seconds);
}

TweenHandle localMove(Node* n, Vec3 to, float seconds) {
    Ref<Node> r(n);
    return make<Vec3>(
        Owner(n), [r] { return r ? r->localPosition() : Vec3{}; },
        [r](Vec3 p) {
            if (r) r->setLocalPosition(p);
        },
        to, seconds);
}

TweenHandle worldMove(Node* n, Vec3 to, float seconds) {
    Ref<Node> r(n);
    return make<Vec3>(
        Owner(n), [r] { return r ? r->position() : Vec3{}; },
        [r](Vec3 p) {
            if (r) r->setPosition(p);
        },
        to, seconds);
}

TweenHandle scale(Node* n, Vec3 to, float seconds) {
    Ref<Node> r(n);
    return make<Vec3>(
        Owner(n), [r] { return r ? r->localScale() : Vec3::one(); },
        [r](Vec3 s) {
            if (r) r->setLocalScale(s);
        },
        to, seconds);
}

// The angle is passed on unwrapped: from 0, a target of -360 asks for a full turn, not for no
// movement.
TweenHandle rotateZ(Node* n, float toDegrees, float seconds) {
    Ref<Node> r(n);
    return make<float>(
        Owner(n), [r] { return r ? r->localEulerZ() : 0.f; },
        [r](float z) {
            if (r) r->setLocalEulerZ(z);
        },
        toDegrees, seconds);
}

TweenHandle fade(Graphic* g, float toAlpha, float seconds) {
    Ref<Graphic> r(g);
    return make<float>(
        Owner(g), [r] { return r ? r->alpha() : 0.f; },
        [r](float a) {
            if (r) r->setAlpha(a);
        },
        toAlpha, seconds);
}

TweenHandle fade(CanvasGroup* g, float toAlpha, float seconds) {
    Ref<CanvasGroup> r(g);
    return make<float>(
        Owner(g), [r] { return r ? r->alpha() : 0.f; },
        [r](float a) {
            if (r) r->setAlpha(a);
        },
        toAlpha, seconds);
}

// The core is registered while still empty. The returned Sequence is built on the same core, so
// steps appended by the caller reach the registered one.
Sequence sequence(Owner owner) {
    auto core = std::make_shared<SequenceCore>(owner);
    TweenManager::add(core);
    return Sequence(core);
}

} // namespace sl::uitween
