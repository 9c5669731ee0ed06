/*
 * Builds each animation from a getter and a setter over one widget property and passes them to
 * Tweens::to with the widget as owner.
 */
#include "platform/ui/WidgetTweens.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

namespace sl {

// The raw pointers in the lambdas are safe: a tween whose owner died never calls them.

TweenHandle WidgetTweens::fade(Graphic* g, float to, float duration) {
    return Tweens::to<float>(Owner(g), [g] { return g->alpha(); }, [g](float a) { g->setAlpha(a); }, to, duration);
}

TweenHandle WidgetTweens::fade(CanvasGroup* g, float to, float duration) {
    return Tweens::to<float>(Owner(g), [g] { return g->alpha(); }, [g](float a) { g->setAlpha(a); }, to, duration);
}

// Writes alpha along with the tint, so a fade running on the same graphic at the same time
// competes with it for alpha.
TweenHandle WidgetTweens::color(Graphic* g, Color to, float duration) {
    return Tweens::to<Color>(Owner(g), [g] { return g->color(); }, [g](Color c) { g->setColor(c); }, to, duration);
}

TweenHandle WidgetTweens::fillAmount(Image* i, float to, float duration) {
    return Tweens::to<float>(Owner(i), [i] { return i->fillAmount(); }, [i](float a) { i->setFillAmount(a); }, to,
                             duration);
}

} // namespace sl
