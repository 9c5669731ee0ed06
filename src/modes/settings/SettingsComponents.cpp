/*
 * Makes the settings screens' classes known to the component registry under string names. Each
 * entry ties a field or handler name to a class member, which lets a layout fill references and
 * connect buttons. The controllers test most of these references before use, so a missing one
 * usually shows up as a control that does nothing, not as a crash.
 */
#include "modes/settings/SettingsComponents.h"

#include "modes/settings/ChangeThemeTipController.h"
#include "modes/settings/LocalePopupController.h"
#include "modes/settings/SettingController.h"
#include "modes/settings/SlideSwitch.h"

namespace sl {

void registerSettingsComponents(ComponentRegistry& reg) {
    // The names are plain strings that the compiler can't check against layouts. Renaming a C++
    // member breaks the build here, but changing a string does not.
    reg.add<SlideSwitch>()
        .field("rootNode", &SlideSwitch::rootNode)
        .field("onImageBack", &SlideSwitch::onImageBack)
        .field("switchNode", &SlideSwitch::switchNode)
        .method("onClick", &SlideSwitch::onClick);

    // The four switch fields refer to SlideSwitch components. Their taps arrive through
    // SlideSwitch::onClick and then clickEvent, which Open fills, so the popup registers no
    // handlers for them.
    reg.add<SettingController>("UIPopupBase")
        .field("soundSwitch", &SettingController::soundSwitch)
        .field("vibrateSwitch", &SettingController::vibrateSwitch)
        .field("autoCheckSwitch", &SettingController::autoCheckSwitch)
        .field("autoSubmitSwitch", &SettingController::autoSubmitSwitch)
        .field("removeAdNode", &SettingController::removeAdNode)
        .field("bgNode", &SettingController::bgNode)
        .field("scrollView", &SettingController::scrollView)
        .field("versionLabel", &SettingController::versionLabel)
        .method("onClickRemoveAds", &SettingController::onClickRemoveAds)
        .method("onClickLanguage", &SettingController::onClickLanguage)
        .method("onClickHowToPlay", &SettingController::onClickHowToPlay)
        .method("onClickPrivacy", &SettingController::onClickPrivacy)
        .method("onClickTerms", &SettingController::onClickTerms)
        .method("onClose", &SettingController::onClose);

    // Only the looks and the tap are registered. The parent popup and the language number come
    // from init, which LocalePopupController::Open calls.
    reg.add<LocaleBtnController>()
        .field("btn", &LocaleBtnController::btn)
        .field("btnSelected", &LocaleBtnController::btnSelected)
        .field("text", &LocaleBtnController::text)
        .field("textSelected", &LocaleBtnController::textSelected)
        .method("onClick", &LocaleBtnController::onClick);

    // The order of these fields has no effect on which language a button gets; buttons() and
    // kLanguages decide that. A new language needs a field here as well as an entry in both of
    // those arrays.
    reg.add<LocalePopupController>("UIPopupBase")
        .field("englishBtn", &LocalePopupController::englishBtn)
        .field("germanBtn", &LocalePopupController::germanBtn)
        .field("portugueseBtn", &LocalePopupController::portugueseBtn)
        .field("frenchBtn", &LocalePopupController::frenchBtn)
        .field("spanishBtn", &LocalePopupController::spanishBtn)
        .field("indonesiaBtn", &LocalePopupController::indonesiaBtn)
        .field("chineseBtn", &LocalePopupController::chineseBtn)
        .field("chineseSimplifiedBtn", &LocalePopupController::chineseSimplifiedBtn)
        .field("polishBtn", &LocalePopupController::polishBtn)
        .field("italianBtn", &LocalePopupController::italianBtn)
        .field("japaneseBtn", &LocalePopupController::japaneseBtn)
        .field("koreanBtn", &LocalePopupController::koreanBtn)
        .field("thaiBtn", &LocalePopupController::thaiBtn)
        .field("arabicBtn", &LocalePopupController::arabicBtn)
        .method("onClose", &LocalePopupController::onClose);

    // onClickFontSize has no entry because Open adds it to the font switch's clickEvent. The
    // division sign has no SlideSwitch, so its handler is registered directly.
    reg.add<ChangeThemeTipController>("UITipsBase")
        .field("fontSizeSwitch", &ChangeThemeTipController::fontSizeSwitch)
        .field("selectNode", &ChangeThemeTipController::selectNode)
        .field("lightNode", &ChangeThemeTipController::lightNode)
        .field("darkNode", &ChangeThemeTipController::darkNode)
        .field("divisionType1", &ChangeThemeTipController::divisionType1)
        .field("divisionType2", &ChangeThemeTipController::divisionType2)
        .method("onClickLight", &ChangeThemeTipController::onClickLight)
        .method("onClickDark", &ChangeThemeTipController::onClickDark)
        .method("onClickSwitchSign", &ChangeThemeTipController::onClickSwitchSign);
}

} // namespace sl
