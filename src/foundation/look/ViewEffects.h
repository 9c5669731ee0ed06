#pragma once
// Small timed view components that layouts carry: delayed animators and nodes, a steady turn,
// and an image whose hue can be set.
#include "platform/anim/Animator.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"

namespace sl {

// Each time it is enabled, holds its animator off for `delay` seconds.
class AnimatorDelay : public ComponentOf<AnimatorDelay> {
public:
    Ref<Animator> animator;
    float delay = 0;
    void onEnable() override;
    std::string typeName() const override { return "AnimatorDelay"; }
};

// When it starts, hides its node (and children) for `delayTime` seconds.
class Delay : public ComponentOf<Delay> {
public:
    float delayTime = 1;
    void start() override;
    std::string typeName() const override { return "Delay"; }
};

// Turns its node clockwise, one turn in `rotateTime` seconds (fixed when it starts).
class RotateEffect : public ComponentOf<RotateEffect> {
public:
    float rotateTime = 20;
    void start() override;
    void update() override;
    std::string typeName() const override { return "RotateEffect"; }

private:
    float _speed = 0; // degrees a second
};

class CustomImage : public ComponentOf<CustomImage> {
public:
    // hue: a turn of the colour wheel in [0, 1].
    void setHue(float hue);
    std::string typeName() const override { return "CustomImage"; }
};

} // namespace sl
