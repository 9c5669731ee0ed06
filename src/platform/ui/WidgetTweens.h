#pragma once
// Tweens of what the widgets own: fading an image, a text or a canvas group, tinting a graphic
// and filling an image. Each tween is owned by its widget, so destroying the widget (or its
// node) stops it silently and Tweens::kill(widget) ends it.
#include "platform/anim/Tweens.h"
#include "platform/core/Math.h"

namespace sl {

class Graphic;
class Image;
class CanvasGroup;

class WidgetTweens {
public:
    // The graphic's colour alpha (Image, RawImage, Text).
    static TweenHandle fade(Graphic* graphic, float toAlpha, float duration);
    static TweenHandle fade(CanvasGroup* group, float toAlpha, float duration);
    // The whole colour, alpha included.
    static TweenHandle color(Graphic* graphic, Color to, float duration);
    static TweenHandle fillAmount(Image* image, float to, float duration);
};

} // namespace sl
