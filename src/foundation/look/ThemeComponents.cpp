/*
 * Keeps widgets in step with the theme: starting takes the widget, subscribes and applies, and
 * each later event applies again. The base class decides whether anything changed, and the
 * subclasses only show the light or dark look.
 */
#include "foundation/look/ThemeComponents.h"

namespace sl {

void ThemeFollower::start() {
    // The widget must be taken first, because applyTheme may call show at once.
    takeWidget();
    // The flag prevents a second registration if start runs again.
    if (!_listening) {
        EventManager::Instance().AddListener(EventManager::Keys::ThemeChange, this, &ThemeFollower::onThemeChange);
        _listening = true;
    }
    applyTheme();
}

void ThemeFollower::onDestroy() {
    // InstanceExists is asked first so that teardown does not call Instance() when the event
    // manager is gone.
    if (_listening && EventManager::InstanceExists())
        EventManager::Instance().RemoveListener(EventManager::Keys::ThemeChange, this, &ThemeFollower::onThemeChange);
    _listening = false;
}

void ThemeFollower::applyTheme() {
    const Theme now = ThemeManager::Instance().getTheme();
    if (now == _theme) return;
    // The theme is recorded even if show finds no widget, so the same theme is not tried again.
    _theme = now;
    show(now != Theme::LightMode);
}

void ThemeImage::show(bool dark) {
    if (!_image) return;
    const SpriteRef& s = dark ? darkImage : lightImage;
    _image->setSprite(s.atlas, s.sprite);
}

void ThemeText::show(bool dark) {
    if (!_text) return;
    if (useDefaultColor) {
        auto& tm = ThemeManager::Instance();
        _text->setColor(dark ? tm.getDarkColor() : tm.getLightColor());
    } else {
        _text->setColor(dark ? darkModeColor : lightModeColor);
    }
}

} // namespace sl
