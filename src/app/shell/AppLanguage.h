#pragma once
// The interface language of one run of the shell (--language): set through the locale manager,
// with its text table loaded, but not stored as the player's choice.
#include <optional>
#include <string>
#include <string_view>

namespace sl::app {

// The language number of a text-table code ("en", "ar", "zht", ...); nullopt for an unknown code.
std::optional<int> languageOfCode(std::string_view code);
// The text-table code a player typed in any case ("EN", "in_id"); nullopt for an unknown code.
std::optional<std::string> languageCodeOf(std::string_view typed);
// Every code, comma-separated, for messages.
std::string languageCodes();

// Makes the language current and loads its texts, then tells the LocaleText labels. False (and
// logged) for an unknown code or when its table cannot be loaded.
bool useLanguage(std::string_view code);

} // namespace sl::app
