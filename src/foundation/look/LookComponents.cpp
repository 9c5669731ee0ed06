/*
 * Binds the layout names of the look components to their C++ members, so that a layout can fill
 * them in. Plain values go through property, references to nodes and components through field, and
 * values that need converting through a setter. A member renamed in its class needs its string
 * kept here, since layouts go by the string.
 */
#include "foundation/look/LookComponents.h"

#include "foundation/look/EffectManager.h"
#include "foundation/look/ScreenFit.h"
#include "foundation/look/ThemeComponents.h"
#include "foundation/look/UnderLineText.h"
#include "foundation/look/ViewEffects.h"

namespace sl {

void registerLookComponents(ComponentRegistry& reg) {
    // One factory serves both ThemeImage sprites through a pointer to member. The returned setter
    // copies the pointer and the name, so it stays valid after this call ends.
    auto sprite = [](SpriteRef ThemeImage::*m, const char* name) {
        return [m, name](ThemeImage& c, const Json& v) { c.*m = SpriteRef::fromLayout(v, name); };
    };
    reg.add<ThemeImage>()
        .setter("lightImage", sprite(&ThemeImage::lightImage, "lightImage"))
        .setter("darkImage", sprite(&ThemeImage::darkImage, "darkImage"));
    // The factory above accepts only ThemeImage members, so the conversion is written out again
    // here.
    reg.add<ThemeRawImage>()
        .setter("lightImage", [](ThemeRawImage& c, const Json& v) { c.lightImage = SpriteRef::fromLayout(v, "lightImage"); })
        .setter("darkImage", [](ThemeRawImage& c, const Json& v) { c.darkImage = SpriteRef::fromLayout(v, "darkImage"); });
    reg.add<ThemeColorImage>()
        .property("lightModeColor", &ThemeColorImage::lightModeColor)
        .property("darkModeColor", &ThemeColorImage::darkModeColor);
    reg.add<ThemeText>()
        .property("lightModeColor", &ThemeText::lightModeColor)
        .property("darkModeColor", &ThemeText::darkModeColor)
        .property("useDefaultColor", &ThemeText::useDefaultColor);

    reg.add<ScreenCamera>()
        .property("orthographicSize", &ScreenCamera::orthographicSize);
    reg.add<CameraAdapter>();
    reg.add<MainCameraAdapter>();
    reg.add<PadAdapter>().property("PadScale", &PadAdapter::PadScale);
    reg.add<BandFit>().field("cards", &BandFit::cards).property("gap", &BandFit::gap);
    reg.add<SafeAreaAdapter>().property("direction", &SafeAreaAdapter::direction);

    reg.add<AnimatorDelay>().field("animator", &AnimatorDelay::animator).property("delay", &AnimatorDelay::delay);
    reg.add<Delay>().property("delayTime", &Delay::delayTime);
    reg.add<RotateEffect>().property("rotateTime", &RotateEffect::rotateTime);
    reg.add<CustomImage>();

    reg.add<UnderLineText>()
        .field("linkText", &UnderLineText::linkText)
        .setter("underLineType",
                [](UnderLineText& c, const Json& v) {
                    // The cast has no range check, so the names must stand in the order of the
                    // enumerators' values: Bottom 0, Center 1.
                    c.underLineType = static_cast<UnderLineType>(
                        layoutvalue::readEnum(v, "underLineType", {"Bottom", "Center"}));
                })
        .property("autoLink", &UnderLineText::autoLink);

    reg.add<EffectRoot>();
}

} // namespace sl
