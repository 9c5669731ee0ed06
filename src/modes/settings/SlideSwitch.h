#pragma once
// The on/off switch of the settings screens: a track, a coloured "on" background that fades in
// and a knob that slides to the track's right end (on) or left end (off). It stores nothing:
// whoever adds an action to clickEvent does.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace sl {

class SlideSwitch : public ComponentOf<SlideSwitch> {
public:
    static constexpr float kSlideSeconds = 0.2f;

    Ref<Node> rootNode;       // the track
    Ref<Image> onImageBack;   // shown (alpha 1) while on
    Ref<Node> switchNode;     // the knob
    Signal<> clickEvent;      // run after every click, once the switch has flipped

    void setSwitch(bool on, bool anim);
    // Flips the switch with its slide, then runs the actions.
    void onClick();
    bool isOn() const { return _switchOn; }
    // The knob's x while on; the negative while off.
    float knobTravel() const;

    std::string typeName() const override { return "SlideSwitch"; }

private:
    bool _switchOn = false;
};

} // namespace sl
