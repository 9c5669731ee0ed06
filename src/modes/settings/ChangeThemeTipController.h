#pragma once
// The board's theme tip, opened at the theme button: light or dark (a change closes the tip),
// the large font and the division sign (each toggles and leaves the tip open). A tap outside
// its controls closes it, but not during its first half second.
#include <string>

#include "foundation/look/ThemeManager.h"
#include "foundation/ui/UITipsBase.h"
#include "modes/settings/SlideSwitch.h"

namespace sl {

class ChangeThemeTipController : public UITipsBase {
public:
    static constexpr float kCanCloseSeconds = 0.5f;

    Ref<SlideSwitch> fontSizeSwitch;
    Ref<Node> selectNode;              // marks the chosen theme
    Ref<Node> lightNode, darkNode;     // the two theme choices
    Ref<Node> divisionType1, divisionType2; // the "÷" and "/" looks of the division switch

    // Opens in the tips layer, placed at the world position (the theme button's).
    static ChangeThemeTipController* createAndPopup(Vec3 position);

    void Open(const UIArgs& args) override;
    void refresh();

    void onClickLight();
    void onClickDark();
    void onClickFontSize();
    void onClickSwitchSign();

    std::string typeName() const override { return "ChangeThemeTipController"; }

private:
    void choose(Theme theme);
};

} // namespace sl
