/*
 * Fills the language buttons and applies the player's choice. Open pairs each button with a
 * language number. A tap then goes from the button to its parent popup, which changes the language
 * if needed and closes.
 */
#include "modes/settings/LocalePopupController.h"

#include "foundation/text/LocaleManager.h"
#include "foundation/ui/UIManager.h"
#include "platform/scene/Node.h"

namespace sl {

// Must run before the button is useful: until then the parent is empty and onClick does nothing.
// Both looks get the same name, since refresh shows just one of them.
void LocaleBtnController::init(LocalePopupController* parent, int language) {
    _parentCtrl = Ref<LocalePopupController>(parent);
    _language = language;
    const std::string name = LocaleManager::Instance().GetLanguageText(language);
    if (text) text->setText(name);
    if (textSelected) textSelected->setText(name);
    refresh();
}

void LocaleBtnController::refresh() {
    const bool selected = LocaleManager::Instance().IsSelecting(_language);
    if (btn) btn->setActive(!selected);
    if (btnSelected) btnSelected->setActive(selected);
}

void LocaleBtnController::onClick() {
    if (_parentCtrl) _parentCtrl->ChangeLanguage(_language);
}

LocalePopupController* LocalePopupController::createAndPopup() {
    return UIManager::Instance()->OpenPopup<LocalePopupController>();
}

// The order must match kLanguages entry for entry: englishBtn, at index 0, gets 10 and arabicBtn,
// at index 13, gets 1. Unwired buttons stay as null entries, so the later pairs don't shift.
std::array<LocaleBtnController*, 14> LocalePopupController::buttons() const {
    return {englishBtn.get(),  germanBtn.get(),   portugueseBtn.get(), frenchBtn.get(),
            spanishBtn.get(),  indonesiaBtn.get(), chineseBtn.get(),    chineseSimplifiedBtn.get(),
            polishBtn.get(),   italianBtn.get(),   japaneseBtn.get(),   koreanBtn.get(),
            thaiBtn.get(),     arabicBtn.get()};
}

void LocalePopupController::Open(const UIArgs& args) {
    logicCanCloseFlag = true;
    popupAnimFlag = true;
    UIPopupBase::Open(args);
    const auto list = buttons();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]) list[i]->init(this, kLanguages[i]);
}

void LocalePopupController::ChangeLanguage(int language) {
    // A second tap while the chooser closes must not change the language again.
    if (_closing) return;
    LocaleManager& locale = LocaleManager::Instance();
    if (!locale.IsSelecting(language)) locale.ChangeLanguage(language);
    Close();
}

void LocalePopupController::Close() {
    if (_closing) return;
    // Set before the base Close and not reset here, so later closes and language taps return
    // early.
    _closing = true;
    UIPopupBase::Close();
}

} // namespace sl
