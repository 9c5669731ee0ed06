/*
 * Chooses the interface language and answers text lookups from an indexed copy of that language's
 * rows. The language comes from storage, then the device, then English; ResetTexts copies the rows
 * from TableManager and indexes them by key. L and LFormat look a key up, fill in parameters and,
 * when Arabic is current, shape the result. Lookups find nothing until ResetTexts has run, and
 * they keep using the old rows after SetLanguage until it runs again.
 */
#include "foundation/text/LocaleManager.h"

#include "foundation/core/EventManager.h"
#include "foundation/core/LocalStorage.h"
#include "foundation/text/TableManager.h"
#include "platform/core/AppContext.h"
#include "platform/core/Format.h"
#include "platform/text/ArabicShaper.h"
#include "platform/text/SystemLanguage.h"

namespace sl {
namespace {

struct LanguageInfo {
    int number;
    const char* code;
    const char* displayName;
};

// Search this table by number, not by code: 6 and 40 share the code "zh". A number without a row
// counts as unsupported everywhere in this class.
constexpr LanguageInfo languages[] = {
    {1, "ar", "عربي"},        {6, "zh", "简体中文"},   {10, "en", "English"},   {14, "fr", "Français"},
    {15, "de", "Deutsch"},    {20, "in_ID", "Indonesia"}, {21, "it", "Italiano"}, {22, "jp", "日本語"},
    {23, "kr", "한국어"},      {27, "pl", "Polskie"},  {28, "pt", "Português"}, {34, "es", "Español"},
    {36, "th", "ไทย"},        {40, "zh", "简体中文"},  {41, "zht", "繁體中文"},
};

const LanguageInfo* find(int language) {
    for (const auto& l : languages)
        if (l.number == language) return &l;
    return nullptr;
}

struct LanguageProvider {
    LocaleManager::SystemLanguageProvider fn;
};
// The provider lives in the current AppContext, so one that is set holds for that context only.
// While it is empty, systemLanguage asks the platform.
LocaleManager::SystemLanguageProvider& provider() { return AppContext::current().get<LanguageProvider>().fn; }

} // namespace

// Holds each code once, in an order of its own. A new language needs an entry both here and in the
// table above.
const std::vector<std::string> LocaleManager::languageList{"en", "de", "fr", "pt", "es", "in_ID", "zh",
                                                           "zht", "pl", "it", "jp", "kr", "th", "ar"};

void LocaleManager::setSystemLanguageProvider(SystemLanguageProvider p) { provider() = std::move(p); }

int LocaleManager::systemLanguage() {
    if (provider()) return provider()();
    return static_cast<int>(text::deviceSystemLanguage());
}

bool LocaleManager::Supports(int language) { return find(language) != nullptr; }

std::string LocaleManager::LanguageName(int language) {
    const LanguageInfo* l = find(language);
    return l ? l->code : "en";
}

std::string LocaleManager::GetLanguageText(int language) const {
    const LanguageInfo* l = find(language);
    if (!l) return "";
    // The name is shaped whatever language is current, because a language list can show it beside
    // the others. This call asks for Hindu digits, unlike shapeIfArabic.
    if (language == Arabic) return text::arabicShape(l->displayName, {.tashkeel = false, .hinduDigits = true});
    return l->displayName;
}

// Both simplified Chinese numbers count as one choice: with 6 current, 40 is selected too, but 41
// is not.
bool LocaleManager::IsSelecting(int lang) const {
    auto chinese = [](int l) { return l == 6 || l == 40; };
    return lang == currentLanguage || (chinese(lang) && chinese(currentLanguage));
}

void LocaleManager::Validate() {
    if (!Supports(currentLanguage)) currentLanguage = English;
}

void LocaleManager::SetLanguageBySystem() {
    // The fallback -1 has no row in the table, so a missing choice and an unsupported one both go
    // on to the device language.
    const int stored = LocalStorage::GetInt(STORAGE_KEY, -1);
    if (Supports(stored)) {
        currentLanguage = stored;
        return;
    }
    const int device = systemLanguage();
    currentLanguage = Supports(device) ? device : English;
}

void LocaleManager::SetLanguage(int language) {
    // Chinese stored as 6 and chosen as 40 is the same language: nothing to store.
    if (IsSelecting(language)) return;
    // An unsupported number replaces the current choice: with German current, 99 stores 10.
    currentLanguage = Supports(language) ? language : English;
    LocalStorage::SetInt(STORAGE_KEY, currentLanguage);
}

// indexMap holds positions in _localeList, and lookup uses them without a bounds check, so the two
// must be changed together. Without rows both stay empty and each lookup falls back to its
// default.
void LocaleManager::ResetTexts() {
    _localeList.clear();
    indexMap.clear();
    const auto& rows = TableManager::GetLocaleList();
    if (!rows) return;
    _localeList = *rows;
    // Keys are unique in a checked table; should one repeat, its first row is used.
    for (size_t i = 0; i < _localeList.size(); ++i) indexMap.emplace(_localeList[i].key, static_cast<int>(i));
}

// The order matters: resetLocaleList comes before ResetTexts, which copies the rows that
// GetLocaleList then gives, and the event comes last so that listeners read the new texts.
// Choosing the current language again stores nothing but still reloads and announces.
void LocaleManager::ChangeLanguage(int language) {
    SetLanguage(language);
    TableManager::resetLocaleList();
    ResetTexts();
    EventManager::Instance().TriggerEvent(EventManager::Keys::LanguageChanged);
}

std::string LocaleManager::GetFinialString(int index) const {
    if (index < 0 || index >= static_cast<int>(_localeList.size())) return "";
    return _localeList[index].value;
}

std::string LocaleManager::shapeIfArabic(std::string text) const {
    if (currentLanguage != Arabic) return text;
    return text::arabicShape(text, {.tashkeel = false, .hinduDigits = false});
}

// An empty default differs from none: for an unknown key "foo", a default of "" gives "", while
// nullopt gives "foo is not found".
std::string LocaleManager::lookup(std::string_view key, std::optional<std::string_view> defaultString) const {
    if (!key.empty()) {
        auto it = indexMap.find(std::string(key));
        if (it != indexMap.end()) return _localeList[it->second].value;
    }
    if (defaultString) return std::string(*defaultString);
    return std::string(key) + " is not found";
}

std::string LocaleManager::L(std::string_view key, std::optional<std::string_view> defaultString) {
    auto& self = Instance();
    return self.shapeIfArabic(self.lookup(key, defaultString));
}

std::string LocaleManager::L(EnumTextKey enumKey, std::optional<std::string_view> defaultString) {
    return L(textKeyName(enumKey), defaultString);
}

// Parameters are filled in before shaping, so that they are joined and ordered together with the
// sentence; shaping first would leave them outside the visual order.
std::string LocaleManager::LFormat(EnumTextKey enumKey, std::string_view param0) {
    auto& self = Instance();
    return self.shapeIfArabic(format(self.lookup(textKeyName(enumKey), std::nullopt), param0));
}

std::string LocaleManager::LFormat(EnumTextKey enumKey, std::string_view param0, std::string_view param1) {
    auto& self = Instance();
    return self.shapeIfArabic(format(self.lookup(textKeyName(enumKey), std::nullopt), param0, param1));
}

std::string LocaleManager::LFormat(EnumTextKey enumKey, int param0) {
    auto& self = Instance();
    return self.shapeIfArabic(format(self.lookup(textKeyName(enumKey), std::nullopt), param0));
}

std::string LocaleManager::arabicFix(std::string_view unfixed) { return Instance().shapeIfArabic(std::string(unfixed)); }

} // namespace sl
