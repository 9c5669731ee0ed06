/*
 * Shows the current theme, font size and division sign, and writes taps straight to ThemeManager.
 * The tip keeps no copy of those settings: refresh derives the whole look from the manager, both
 * at opening and after each toggle. A theme change closes the tip instead.
 */
#include "modes/settings/ChangeThemeTipController.h"

#include "foundation/look/ThemeManager.h"
#include "foundation/ui/UIManager.h"
#include "platform/scene/Node.h"

namespace sl {

ChangeThemeTipController* ChangeThemeTipController::createAndPopup(Vec3 position) {
    return UIManager::Instance()->OpenTips<ChangeThemeTipController>({position});
}

void ChangeThemeTipController::Open(const UIArgs& args) {
    // The close area goes behind the tip's own controls.
    activeTapToClose(kCanCloseSeconds, false);
    UITipsBase::Open(args);
    node()->setPosition(argAt<Vec3>(args, 0));
    if (SlideSwitch* font = fontSizeSwitch.get()) {
        // Clearing first leaves exactly one action, so one tap can't toggle the font size twice.
        font->clickEvent.clear();
        Ref<ChangeThemeTipController> self(this);
        font->clickEvent.add([self] {
            if (self) self->onClickFontSize();
        });
        font->setSwitch(ThemeManager::Instance().getFontSize() == FontSize::Large, false);
    }
    refresh();
}

void ChangeThemeTipController::refresh() {
    const ThemeManager& theme = ThemeManager::Instance();
    Node* chosen = (theme.getTheme() == Theme::DarkMode ? darkNode : lightNode).get();
    // The marker moves onto the chosen node by copying its position, so it stays put if either
    // reference is missing.
    if (selectNode && chosen) selectNode->setPosition(chosen->position());
    const bool slash = theme.getDivisionType() == DivisionType::Slash;
    if (divisionType1) divisionType1->setActive(!slash);
    if (divisionType2) divisionType2->setActive(slash);
    // Only a switch that shows the wrong state is set, so a tap's slide plays out.
    const bool large = theme.getFontSize() == FontSize::Large;
    if (fontSizeSwitch && fontSizeSwitch->isOn() != large) fontSizeSwitch->setSwitch(large, false);
}

void ChangeThemeTipController::choose(Theme wanted) {
    ThemeManager& theme = ThemeManager::Instance();
    // Tapping the theme already in use changes nothing and leaves the tip open.
    if (theme.getTheme() == wanted) return;
    theme.changeTheme(wanted);
    Close();
}

void ChangeThemeTipController::onClickLight() { choose(Theme::LightMode); }
void ChangeThemeTipController::onClickDark() { choose(Theme::DarkMode); }

void ChangeThemeTipController::onClickFontSize() {
    ThemeManager& theme = ThemeManager::Instance();
    // Adding one modulo 2 swaps the values 0 and 1, so this relies on the enum having just those
    // two.
    theme.changeFontSize(static_cast<FontSize>((static_cast<int>(theme.getFontSize()) + 1) % 2));
    // The tapped switch has already flipped itself. When the new size agrees with it, refresh
    // leaves it alone.
    refresh();
}

void ChangeThemeTipController::onClickSwitchSign() {
    ThemeManager& theme = ThemeManager::Instance();
    theme.changeDivisionType(static_cast<DivisionType>((static_cast<int>(theme.getDivisionType()) + 1) % 2));
    refresh();
}

} // namespace sl
