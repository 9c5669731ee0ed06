#pragma once
// Rows of the text tables: a JSON array of {"id": integer, "key": text, "value": text}.
// TableLocale holds the interface texts ("locale_" + language code, from the config pack only);
// TableActivity the activity texts ("activity_" + code, the downloaded copy first). Each keeps
// the list it loaded last, which a later failed load leaves in place.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/ContextValue.h"
#include "platform/core/Json.h"

namespace sl {

struct TextRow {
    int id = 0;
    std::string key;
    std::string value;
};

// Rows that are not objects are skipped; missing fields read as 0 and "".
std::vector<TextRow> parseTextRows(const Json& table);

class TableLocale : public TextRow {
public:
    static constexpr const char* CONFIG_NAME = "locale";
    static inline const ContextValue<std::optional<std::vector<TableLocale>>, TableLocale> _locales;
    static const std::optional<std::vector<TableLocale>>& LoadTables();
};

class TableActivity : public TextRow {
public:
    static constexpr const char* CONFIG_NAME = "activity";
    static inline const ContextValue<std::optional<std::vector<TableActivity>>, TableActivity> _locales;
    static const std::optional<std::vector<TableActivity>>& LoadTables();
};

} // namespace sl
