#pragma once
// The interface language and its texts. Languages are the platform's system-language numbers
// (what is stored under "key_language"); their codes name the text tables. Arabic results pass
// through the shaping step (joined forms, visual order) because the renderer draws glyphs as given.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/core/Singleton.h"
#include "foundation/text/EnumTextKey.h"
#include "foundation/text/TableLocale.h"

namespace sl {

class LocaleManager : public Singleton<LocaleManager> {
public:
    static constexpr const char* STORAGE_KEY = "key_language";
    static constexpr int English = 10;
    static constexpr int Arabic = 1;
    static const std::vector<std::string> languageList;

    LocaleManager() = default;

    int currentLanguage = English;
    std::vector<TableLocale> _localeList;
    std::unordered_map<std::string, int> indexMap;

    // The device language; by default the POSIX locale mapped to the platform's numbers. The
    // device layer may replace it.
    using SystemLanguageProvider = std::function<int()>;
    static void setSystemLanguageProvider(SystemLanguageProvider provider);
    static int systemLanguage();

    void Init() { SetLanguageBySystem(); }
    // Stored choice when supported, else the device language when supported, else English.
    // Stores nothing.
    void SetLanguageBySystem();
    void ResetTexts();
    // Nothing for the current language (IsSelecting); an unsupported number becomes English;
    // stores the result.
    void SetLanguage(int language);
    // The whole change as the language popup makes it: SetLanguage, the text tables of the new
    // language (interface and activity texts), then "LanguageChanged".
    void ChangeLanguage(int language);

    std::string CurrentLanguageName() const { return LanguageName(currentLanguage); }
    static std::string LanguageName(int language);
    static std::string DefaultLanguageName() { return "en"; }
    std::string GetLanguageText(int language) const;
    std::string CurrentLanguageText() const { return GetLanguageText(currentLanguage); }
    bool IsSelecting(int lang) const;
    static bool Supports(int language);
    void Validate();
    std::string GetFinialString(int index) const;

    // The key's text; for an empty or unknown key the default, or without one the key followed by
    // " is not found". Shaped when Arabic is current.
    static std::string L(std::string_view key, std::optional<std::string_view> defaultString = std::nullopt);
    static std::string L(EnumTextKey enumKey, std::optional<std::string_view> defaultString = std::nullopt);
    static std::string LFormat(EnumTextKey enumKey, std::string_view param0);
    static std::string LFormat(EnumTextKey enumKey, std::string_view param0, std::string_view param1);
    static std::string LFormat(EnumTextKey enumKey, int param0);
    static std::string arabicFix(std::string_view unfixed);

private:
    std::string lookup(std::string_view key, std::optional<std::string_view> defaultString) const;
    std::string shapeIfArabic(std::string text) const;
};

} // namespace sl
