#pragma once
// The language chooser: fourteen buttons, each showing its language's own name, the current
// one in its selected look. Choosing another language changes every text at once (stored,
// tables reloaded, "LanguageChanged"); choosing the current one changes nothing. Either way the
// chooser closes.
#include <array>
#include <string>

#include "foundation/ui/UIPopupBase.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

namespace sl {

class LocalePopupController;

// One language button with its two looks.
class LocaleBtnController : public ComponentOf<LocaleBtnController> {
public:
    Ref<Node> btn, btnSelected;
    Ref<Text> text, textSelected;

    void init(LocalePopupController* parent, int language);
    void refresh();
    void onClick();
    int language() const { return _language; }

    std::string typeName() const override { return "LocaleBtnController"; }

private:
    Ref<LocalePopupController> _parentCtrl;
    int _language = -1;
};

class LocalePopupController : public UIPopupBase {
public:
    // The buttons' languages, in the order of the buttons below.
    static constexpr std::array<int, 14> kLanguages{10, 15, 28, 14, 34, 20, 41, 40, 27, 21, 22, 23, 36, 1};

    Ref<LocaleBtnController> englishBtn, germanBtn, portugueseBtn, frenchBtn, spanishBtn, indonesiaBtn, chineseBtn,
        chineseSimplifiedBtn, polishBtn, italianBtn, japaneseBtn, koreanBtn, thaiBtn, arabicBtn;

    static LocalePopupController* createAndPopup();

    void Open(const UIArgs& args) override;
    void ChangeLanguage(int language);
    void onClose() { Close(); }
    void Close() override;

    std::string typeName() const override { return "LocalePopupController"; }

private:
    std::array<LocaleBtnController*, 14> buttons() const;
    bool _closing = false;
};

} // namespace sl
