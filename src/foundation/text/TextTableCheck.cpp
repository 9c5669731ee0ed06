/*
 * Checks the translated text tables against the key list and the English texts, and returns the
 * problems as lines of text; an empty list means a pass. checkTextFolder gathers and parses the
 * files, picks the English table of each kind, then hands the tables to checkTextTable.
 * checkTextFolderComplete first looks for absent files and then runs the same folder check.
 * Problems are collected rather than thrown, so one run can report many.
 */
#include "foundation/text/TextTableCheck.h"

#include <algorithm>
#include <map>

#include "foundation/text/EnumTextKey.h"
#include "foundation/text/LocaleManager.h"
#include "platform/core/Files.h"

namespace sl {

const std::vector<std::string>& textTableLanguageCodes() { return LocaleManager::languageList; }

// The result is a set, so order and repeats do not count: "{1} {0} {1}" matches "{0} {1}", which
// lets a translation reorder its words.
std::set<int> textPlaceholders(const std::string& text) {
    std::set<int> out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Skips both braces of a pair, so "{{0}}" yields nothing while "{{{0}" still yields 0.
        if (text[i] == '{' && i + 1 < text.size() && text[i + 1] == '{') {
            ++i;
            continue;
        }
        if (text[i] != '{') continue;
        size_t j = i + 1;
        int n = 0;
        bool digits = false;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
            n = n * 10 + (text[j] - '0');
            digits = true;
            ++j;
        }
        // A digit run counts only when "}" or ":" follows: "{1:D2}" gives 1, while "{}", "{name}"
        // and an unclosed "{0" give nothing.
        if (digits && j < text.size() && (text[j] == '}' || text[j] == ':')) out.insert(n);
    }
    return out;
}

namespace {

std::string describe(const std::set<int>& s) {
    std::string out = "[";
    for (int n : s) out += (out.size() > 1 ? "," : "") + std::string("{") + std::to_string(n) + "}";
    return out + "]";
}

// emplace keeps the first value of a repeated key, so the English placeholders come from the first
// row of that key.
std::map<std::string, std::string> valuesByKey(const Json& table) {
    std::map<std::string, std::string> m;
    if (!table.is_array()) return m;
    for (const auto& r : table)
        if (r.is_object() && json::member(r, "key").is_string()) m.emplace(json::getString(r, "key"), json::getString(r, "value"));
    return m;
}

} // namespace

std::vector<std::string> checkTextTable(const std::string& tableName, const Json& table, const Json* reference,
                                        const std::vector<std::string>& expectedKeys) {
    std::vector<std::string> problems;
    auto problem = [&](const std::string& text) { problems.push_back(tableName + ": " + text); };
    if (!table.is_array()) {
        problem("not a JSON array of rows");
        return problems;
    }
    const auto english = reference ? valuesByKey(*reference) : std::map<std::string, std::string>{};
    std::vector<std::string> wanted = expectedKeys;
    // Without a key list the English keys take its place; with neither, each well-formed row would
    // be reported as stray.
    if (wanted.empty() && reference)
        for (const auto& [k, v] : english) wanted.push_back(k);
    const std::set<std::string> wantedSet(wanted.begin(), wanted.end());

    std::set<std::string> seen;
    for (size_t i = 0; i < table.size(); ++i) {
        const Json& row = table[i];
        const std::string where = "row " + std::to_string(i + 1);
        if (!row.is_object() || !json::member(row, "id").is_number_integer() || !json::member(row, "key").is_string() ||
            !json::member(row, "value").is_string()) {
            problem(where + " is not {\"id\": integer, \"key\": text, \"value\": text}");
            // A malformed row never reaches seen, so a wanted key in it is also reported missing
            // unless a good row supplies it.
            continue;
        }
        const std::string key = json::getString(row, "key");
        const std::string value = json::getString(row, "value");
        if (!seen.insert(key).second) problem("key " + key + " appears twice");
        if (!wantedSet.count(key)) problem("stray key " + key);
        if (value.empty()) problem("key " + key + " has an empty value");
        if (reference) {
            // A key that English lacks has nothing to compare with, so its placeholders go
            // unchecked.
            auto en = english.find(key);
            if (en != english.end() && textPlaceholders(value) != textPlaceholders(en->second))
                problem("key " + key + " has placeholders " + describe(textPlaceholders(value)) + " but English has " +
                        describe(textPlaceholders(en->second)));
        }
    }
    for (const auto& k : wanted)
        if (!seen.count(k)) problem("missing key " + k);
    return problems;
}

std::vector<std::string> checkTextFolder(const std::filesystem::path& folder) {
    std::vector<std::string> problems;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return problems;

    std::vector<std::string> enumKeys;
    for (auto k : allTextKeys()) enumKeys.emplace_back(textKeyName(k));

    struct Table {
        std::string kind; // "locale" or "activity"
        std::string code;
        std::string file;
        std::optional<Json> doc;
    };
    std::vector<Table> tables;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string file = entry.path().filename().string();
        if (entry.path().extension() != ".json") continue;
        const std::string stem = entry.path().stem().string();
        std::string kind;
        if (stem.rfind("locale_", 0) == 0) kind = "locale";
        else if (stem.rfind("activity_", 0) == 0) kind = "activity";
        else continue;
        // For the stem "locale_en", kind is "locale" (6 characters), and skipping those and the
        // underscore leaves "en".
        Table t{kind, stem.substr(kind.size() + 1), file, std::nullopt};
        const auto& codes = textTableLanguageCodes();
        if (std::find(codes.begin(), codes.end(), t.code) == codes.end()) {
            problems.push_back(file + ": " + t.code + " is not the code of a game language");
            continue;
        }
        std::string err;
        t.doc = json::readFile(entry.path(), json::limits::ConfigTable, &err);
        if (!t.doc) {
            problems.push_back(file + ": not valid JSON " + err);
            continue;
        }
        tables.push_back(std::move(t));
    }
    // Directory order is unspecified, so sorting by file name keeps the order of the table checks
    // the same from run to run. It must come before the pointer to the English table is taken
    // below, since sorting moves the elements.
    std::sort(tables.begin(), tables.end(), [](const Table& a, const Table& b) { return a.file < b.file; });

    for (const char* kind : {"locale", "activity"}) {
        const Table* english = nullptr;
        bool any = false;
        for (const auto& t : tables) {
            if (t.kind != kind) continue;
            any = true;
            if (t.code == "en") english = &t;
        }
        if (!any) continue;
        // English is the yardstick, so without it the other tables of this kind are not compared
        // at all; a kind with no tables was passed over above.
        if (!english) {
            problems.push_back(std::string(kind) + "_en.json: missing; the other " + kind + " tables are checked against it");
            continue;
        }
        const bool isLocale = std::string(kind) == "locale";
        for (const auto& t : tables) {
            if (t.kind != kind) continue;
            // Comparing addresses singles out the English table, which gets no reference.
            const Json* ref = &t == english ? nullptr : &*english->doc;
            std::vector<std::string> keys = isLocale ? enumKeys : std::vector<std::string>{};
            // The English activity table defines its own keys; with an empty list and no reference
            // its rows would count as stray.
            if (!isLocale && !ref)
                for (const auto& [k, v] : valuesByKey(*t.doc)) keys.push_back(k);
            auto more = checkTextTable(t.file, *t.doc, ref, keys);
            problems.insert(problems.end(), more.begin(), more.end());
        }
    }
    return problems;
}

// A missing folder yields two lines per language here, while checkTextFolder passes it in silence.
std::vector<std::string> checkTextFolderComplete(const std::filesystem::path& folder) {
    std::vector<std::string> problems;
    std::error_code ec;
    for (const auto& code : textTableLanguageCodes())
        for (const char* kind : {"locale_", "activity_"}) {
            const std::string file = kind + code + ".json";
            if (!std::filesystem::is_regular_file(folder / file, ec)) problems.push_back(file + ": missing");
        }
    auto more = checkTextFolder(folder);
    problems.insert(problems.end(), more.begin(), more.end());
    return problems;
}

} // namespace sl
