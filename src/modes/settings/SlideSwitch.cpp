/*
 * Draws the switch and reports taps. Both setup code and taps go through setSwitch, but only a tap
 * runs clickEvent.
 */
#include "modes/settings/SlideSwitch.h"

#include "platform/anim/Tweens.h"
#include "platform/scene/Node.h"
#include "platform/ui/WidgetTweens.h"

namespace sl {

float SlideSwitch::knobTravel() const {
    const float track = rootNode ? rootNode->size().x : 0.f;
    const float knob = switchNode ? switchNode->size().x : 0.f;
    // Keeps the knob 1 unit inside the track's edge: a track of 120 and a knob of 50 give 60 - 25
    // - 1 = 34.
    return track / 2.f - knob / 2.f - 1.f;
}

void SlideSwitch::setSwitch(bool on, bool anim) {
    _switchOn = on;
    const float x = on ? knobTravel() : -knobTravel();
    const float alpha = on ? 1.f : 0.f;
    if (Node* knob = switchNode.get()) {
        // Stops a slide still running, which would otherwise keep moving the knob after the new
        // position is set.
        Tweens::kill(knob);
        if (anim) {
            Tweens::moveLocalX(knob, x, kSlideSeconds);
        } else {
            Vec3 p = knob->localPosition();
            p.x = x;
            knob->setLocalPosition(p);
        }
    }
    if (Image* back = onImageBack.get()) {
        Tweens::kill(back);
        if (anim) {
            WidgetTweens::fade(back, alpha, kSlideSeconds);
        } else {
            back->setAlpha(alpha);
        }
    }
}

void SlideSwitch::onClick() {
    // Flips first, so actions that call isOn() see the new state.
    setSwitch(!_switchOn, true);
    clickEvent.invoke();
}

} // namespace sl
