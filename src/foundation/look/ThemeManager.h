#pragma once
// The player's display choices: theme, division sign, font size. Stored as integers under
// "Theme", "Division" and "FontSize"; each real change is stored at once and announced on the
// bus ("ThemeChange", "SignChange", "FontSizeChange") without payload.
#include "foundation/core/Singleton.h"
#include "platform/core/Math.h"

namespace sl {

enum class Theme : int { LightMode = 0, DarkMode = 1 };
enum class DivisionType : int { Classic = 0, Slash = 1 };
enum class FontSize : int { Normal = 0, Large = 1 };

class ThemeManager : public Singleton<ThemeManager> {
public:
    // Reads the stored values; a stored number other than 0 or 1 is taken as it is.
    void init();

    Theme getTheme() const { return _theme; }
    DivisionType getDivisionType() const { return _division; }
    FontSize getFontSize() const { return _fontSize; }

    void changeTheme(Theme theme);
    void changeDivisionType(DivisionType divisionType);
    void changeFontSize(FontSize fontSize);

    Color getLightColor() const { return Color::black(); }
    Color getDarkColor() const { return Color::black(); }

private:
    friend class Singleton<ThemeManager>;
    ThemeManager() = default;

    Theme _theme = Theme::LightMode;
    DivisionType _division = DivisionType::Classic;
    FontSize _fontSize = FontSize::Normal;
};

} // namespace sl
