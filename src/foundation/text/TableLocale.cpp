/*
 * Turns the text table documents of the current language into typed rows. Both LoadTables methods
 * build the name from the current language, so the language must be set first, and both convert
 * through the same parser.
 */
#include "foundation/text/TableLocale.h"

#include "foundation/content/ResManager.h"
#include "foundation/text/LocaleManager.h"

namespace sl {

std::vector<TextRow> parseTextRows(const Json& table) {
    std::vector<TextRow> rows;
    if (!table.is_array()) return rows;
    for (const auto& r : table) {
        if (!r.is_object()) continue;
        rows.push_back({json::getInt(r, "id"), json::getString(r, "key"), json::getString(r, "value")});
    }
    return rows;
}

namespace {

// Parses plain rows first, then moves each into the TextRow base of Row, so that both table
// classes share one reading of the format.
template <class Row> std::vector<Row> convert(const Json& table) {
    std::vector<Row> out;
    for (auto& r : parseTextRows(table)) {
        Row row;
        static_cast<TextRow&>(row) = std::move(r);
        out.push_back(std::move(row));
    }
    return out;
}

} // namespace

const std::optional<std::vector<TableLocale>>& TableLocale::LoadTables() {
    // For example, language 10 gives "locale_en" and 20 gives "locale_in_ID".
    const std::string name = std::string(CONFIG_NAME) + "_" + LocaleManager::Instance().CurrentLanguageName();
    // An empty array counts as loaded and replaces the earlier list.
    if (auto doc = ResManager::Instance().LoadJsonConfig(name); doc && doc->is_array()) _locales = convert<TableLocale>(*doc);
    return _locales;
}

const std::optional<std::vector<TableActivity>>& TableActivity::LoadTables() {
    const std::string name = std::string(CONFIG_NAME) + "_" + LocaleManager::Instance().CurrentLanguageName();
    if (auto doc = ResManager::Instance().LoadJsonFromDownload(name); doc && doc->is_array())
        _locales = convert<TableActivity>(*doc);
    return _locales;
}

} // namespace sl
