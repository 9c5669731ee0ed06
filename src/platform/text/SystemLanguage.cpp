/*
 * Turns a locale name such as "pt_BR.UTF-8" into a SystemLanguage. deviceSystemLanguage picks the
 * name from the environment and hands it to systemLanguageFromLocale, which cuts, lowercases and
 * splits it before the lookup. No result is cached, so a later call sees a changed environment.
 * Whatever is not recognised ends as Unknown.
 */
#include "platform/text/SystemLanguage.h"

#include <cstdlib>
#include <string>
#include <utility>

namespace sl::text {
namespace {

// Changes ASCII letters only, so the result does not depend on the C locale and other bytes pass
// through.
std::string lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

} // namespace

SystemLanguage systemLanguageFromLocale(std::string_view locale) {
    // Drop ".charset" and "@modifier"; split language from region/script.
    const size_t cut = locale.find_first_of(".@");
    // With no suffix, cut is npos and substr keeps the whole string. "zh_Hant_TW.UTF-8" becomes
    // "zh_hant_tw".
    const std::string name = lower(locale.substr(0, cut));
    const size_t sep = name.find_first_of("_-");
    const std::string lang = name.substr(0, sep);
    // The npos test matters: npos + 1 wraps to 0, which would make rest the whole name.
    const std::string rest = sep == std::string::npos ? "" : name.substr(sep + 1);

    if (lang == "zh") {
        // Regions must match exactly, but "hant" is a prefix test so that "hant_tw" counts too.
        // Plain "zh" and "zh_cn" fall to Simplified.
        const bool traditional = rest == "tw" || rest == "hk" || rest == "mo" || rest.rfind("hant", 0) == 0;
        return traditional ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
    }
    // Keys must be lowercase, since they are compared with the lowered code. Several codes may
    // share a language, as "iw" and "he" do.
    static const std::pair<const char*, SystemLanguage> table[] = {
        {"af", SystemLanguage::Afrikaans},  {"ar", SystemLanguage::Arabic},
        {"eu", SystemLanguage::Basque},     {"be", SystemLanguage::Belarusian},
        {"bg", SystemLanguage::Bulgarian},  {"ca", SystemLanguage::Catalan},
        {"cs", SystemLanguage::Czech},      {"da", SystemLanguage::Danish},
        {"nl", SystemLanguage::Dutch},      {"en", SystemLanguage::English},
        {"et", SystemLanguage::Estonian},   {"fo", SystemLanguage::Faroese},
        {"fi", SystemLanguage::Finnish},    {"fr", SystemLanguage::French},
        {"de", SystemLanguage::German},     {"el", SystemLanguage::Greek},
        {"he", SystemLanguage::Hebrew},     {"iw", SystemLanguage::Hebrew},
        {"hu", SystemLanguage::Hungarian},  {"is", SystemLanguage::Icelandic},
        {"id", SystemLanguage::Indonesian}, {"in", SystemLanguage::Indonesian},
        {"it", SystemLanguage::Italian},    {"ja", SystemLanguage::Japanese},
        {"ko", SystemLanguage::Korean},     {"lv", SystemLanguage::Latvian},
        {"lt", SystemLanguage::Lithuanian}, {"nb", SystemLanguage::Norwegian},
        {"nn", SystemLanguage::Norwegian},  {"no", SystemLanguage::Norwegian},
        {"pl", SystemLanguage::Polish},     {"pt", SystemLanguage::Portuguese},
        {"ro", SystemLanguage::Romanian},   {"ru", SystemLanguage::Russian},
        {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
        {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
        {"sk", SystemLanguage::Slovak},     {"sl", SystemLanguage::Slovenian},
        {"es", SystemLanguage::Spanish},    {"sv", SystemLanguage::Swedish},
        {"th", SystemLanguage::Thai},       {"tr", SystemLanguage::Turkish},
        {"uk", SystemLanguage::Ukrainian},  {"vi", SystemLanguage::Vietnamese},
    };
    for (const auto& [code, language] : table)
        if (lang == code) return language;
    return SystemLanguage::Unknown;
}

SystemLanguage deviceSystemLanguage() {
    // POSIX precedence, strongest first. An empty variable counts as unset, and the first
    // non-empty one decides even if it maps to Unknown: LC_ALL=C hides LANG=fr_FR.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return systemLanguageFromLocale(v);
    }
    return SystemLanguage::Unknown;
}

} // namespace sl::text
