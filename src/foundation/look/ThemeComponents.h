#pragma once
// Components that make an interface object follow the theme. Each takes its widget from its
// own node when it starts, applies the theme, and applies again on "ThemeChange". The theme
// last applied starts as light, so in the light theme an object keeps what its layout gave it;
// the light values show only when the theme goes back from dark to light. Any theme other
// than light counts as dark.
#include "foundation/core/EventManager.h"
#include "foundation/look/SpriteRef.h"
#include "foundation/look/ThemeManager.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sl {

class ThemeFollower : public Component {
public:
    void start() override;
    void onDestroy() override;
    void onThemeChange(IEventParam*) { applyTheme(); }
    Theme appliedTheme() const { return _theme; }

protected:
    ThemeFollower() = default;
    ThemeFollower(const ThemeFollower& o) : Component(o) {}
    virtual void takeWidget() = 0;
    virtual void show(bool dark) = 0;
    void applyTheme();

private:
    Theme _theme = Theme::LightMode;
    bool _listening = false;
};

class ThemeImage : public ComponentOf<ThemeImage, ThemeFollower> {
public:
    SpriteRef lightImage, darkImage;
    std::string typeName() const override { return "ThemeImage"; }

protected:
    void takeWidget() override { _image = getComponent<Image>(); }
    void show(bool dark) override;

private:
    Ref<Image> _image;
};

class ThemeColorImage : public ComponentOf<ThemeColorImage, ThemeFollower> {
public:
    Color lightModeColor = Color(1, 1, 1, 1);
    Color darkModeColor = Color(0, 0, 0, 1);
    std::string typeName() const override { return "ThemeColorImage"; }

protected:
    void takeWidget() override { _image = getComponent<Image>(); }
    void show(bool dark) override {
        if (_image) _image->setColor(dark ? darkModeColor : lightModeColor);
    }

private:
    Ref<Image> _image;
};

class ThemeText : public ComponentOf<ThemeText, ThemeFollower> {
public:
    Color lightModeColor = Color(0, 0, 0, 1);
    Color darkModeColor = Color(1, 1, 1, 1);
    bool useDefaultColor = false;
    std::string typeName() const override { return "ThemeText"; }

protected:
    void takeWidget() override { _text = getComponent<Text>(); }
    void show(bool dark) override;

private:
    Ref<Text> _text;
};

// Records the theme only; what a raw image shows in each theme is left to its layout.
class ThemeRawImage : public ComponentOf<ThemeRawImage, ThemeFollower> {
public:
    SpriteRef lightImage, darkImage;
    std::string typeName() const override { return "ThemeRawImage"; }

protected:
    void takeWidget() override { _image = getComponent<RawImage>(); }
    void show(bool) override {}

private:
    Ref<RawImage> _image;
};

} // namespace sl
