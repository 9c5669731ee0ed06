#include "app/shell/AppLanguage.h"

#include <string>

#include "foundation/core/EventManager.h"
#include "foundation/text/LocaleManager.h"
#include "foundation/text/TableManager.h"
#include "platform/core/Log.h"

namespace sl::app {

std::optional<int> languageOfCode(std::string_view code) {
    // Language numbers are the platform's small system-language numbers.
    for (int n = 0; n < 64; ++n)
        if (LocaleManager::Supports(n) && LocaleManager::LanguageName(n) == code) return n;
    return std::nullopt;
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
    TableManager::resetLocaleList();
    locale.ResetTexts();
    EventManager::Instance().TriggerEvent(EventManager::Keys::LanguageChanged);
    if (locale._localeList.empty()) {
        Log::error("[App] no texts for language " + std::string(code));
        return false;
    }
    return true;
}

} // namespace sl::app
