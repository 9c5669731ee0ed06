/*
 * Runs small timed effects on a node: timers switch an animator or node back on, and the frame
 * update turns a node steadily. Timer callbacks hold a Ref and test it before use, since the
 * target may be gone when the delay ends.
 */
#include "foundation/look/ViewEffects.h"

#include "platform/anim/Time.h"
#include "platform/anim/Timers.h"
#include "platform/scene/Node.h"

namespace sl {

void AnimatorDelay::onEnable() {
    Animator* a = animator.get();
    if (!a) return;
    // Switched off before the timer is set, so the animator does not play during the wait.
    a->setEnabled(false);
    Ref<Animator> ref = animator;
    Timers::after(Owner(this), delay, [ref] {
        if (ref) ref->setEnabled(true);
    });
}

void Delay::start() {
    Node* n = node();
    if (!n) return;
    n->setActive(false);
    Ref<Node> ref(n);
    Timers::after(Owner(this), delayTime, [ref] {
        if (ref) ref->setActive(true);
    });
}

// The default 20 seconds gives 18 degrees a second; a time of 0 means no turning and avoids the
// division.
void RotateEffect::start() { _speed = rotateTime != 0 ? 360.f / rotateTime : 0.f; }

void RotateEffect::update() {
    // Subtracting makes the turn clockwise, and scaling by frame time keeps the speed independent
    // of frame rate.
    if (Node* n = node()) n->setLocalEulerZ(n->localEulerZ() - _speed * Time::deltaTime());
}

void CustomImage::setHue(float hue) {
    Image* image = getComponent<Image>();
    if (!image) return;
    image->ownMaterial().setFloat("_Hue", hue);
    // The back end draws the hue shift from the image's own look.
    image->setEffect(Image::Effect::Hue);
    image->setHue(hue);
}

} // namespace sl
