/*
 * Translates between language numbers and text-table codes by trying the numbers 0 to 63 against
 * LocaleManager, and switches the running interface to one of them. useLanguage looks its code up
 * through languageOfCode, which compares exactly, so text typed in another case has to pass
 * through languageCodeOf first.
 */
#include "app/shell/AppLanguage.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "foundation/core/EventManager.h"
#include "foundation/text/LocaleManager.h"
#include "foundation/text/TableManager.h"
#include "platform/core/Log.h"

namespace sl::app {

// Supports is asked before LanguageName, and if two numbers carry the same name the lower one is
// returned.
std::optional<int> languageOfCode(std::string_view code) {
    // Language numbers are the platform's small system-language numbers.
    for (int n = 0; n < 64; ++n)
        if (LocaleManager::Supports(n) && LocaleManager::LanguageName(n) == code) return n;
    return std::nullopt;
}

std::optional<std::string> languageCodeOf(std::string_view typed) {
    auto lower = [](std::string_view s) {
        std::string out(s);
        for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return out;
    };
    for (int n = 0; n < 64; ++n)
        if (LocaleManager::Supports(n) && lower(LocaleManager::LanguageName(n)) == lower(typed))
            return LocaleManager::LanguageName(n);
    return std::nullopt;
}

std::string languageCodes() {
    std::vector<std::string> codes;
    // Numbers that share a name are listed once, in the order of their lowest number.
    for (int n = 0; n < 64; ++n)
        if (LocaleManager::Supports(n) && std::find(codes.begin(), codes.end(), LocaleManager::LanguageName(n)) == codes.end())
            codes.push_back(LocaleManager::LanguageName(n));
    std::string out;
    for (const std::string& c : codes) out += (out.empty() ? "" : ", ") + c;
    return out;
}

bool useLanguage(std::string_view code) {
    const auto number = languageOfCode(code);
    if (!number) {
        Log::error("[App] unknown language " + std::string(code));
        return false;
    }
    auto& locale = LocaleManager::Instance();
    // SetLanguage would store the choice; a command-line language is for this run only.
    locale.currentLanguage = *number;
    // The number is set before the texts are reset, and the event comes last so that listeners
    // find the new language in place.
    TableManager::resetLocaleList();
    locale.ResetTexts();
    EventManager::Instance().TriggerEvent(EventManager::Keys::LanguageChanged);
    // A false from here does not bring the previous language back: the number is already changed
    // and the event already sent.
    if (locale._localeList.empty()) {
        Log::error("[App] no texts for language " + std::string(code));
        return false;
    }
    return true;
}

} // namespace sl::app
