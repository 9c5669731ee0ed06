#pragma once
// The check every text table passes before it is packed (and in the tests): an interface table
// ("locale_<code>") holds exactly the EnumTextKey keys, an activity table ("activity_<code>")
// exactly the keys of the English one; no value is empty, no key repeats, and each row uses the
// same placeholders ({0}, {1}, ...) as the English row of its key.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Json.h"

namespace sl {

// The placeholder numbers of a text ("{0} of {1:D2}" -> {0, 1}); "{{" and "}}" are literal braces.
std::set<int> textPlaceholders(const std::string& text);

// Problems of one table, each a line naming the table and the key. `reference` is the English
// table (for the placeholders, and the key set of activity tables); null for English itself.
// `expectedKeys` empty means "the keys of the reference".
std::vector<std::string> checkTextTable(const std::string& tableName, const Json& table, const Json* reference,
                                        const std::vector<std::string>& expectedKeys);

// Checks every "locale_*.json" and "activity_*.json" in a folder; a folder without tables passes.
std::vector<std::string> checkTextFolder(const std::filesystem::path& folder);
// The same, and each of the fourteen languages must have both its tables: what the game ships.
std::vector<std::string> checkTextFolderComplete(const std::filesystem::path& folder);

// The codes of the fourteen languages, as the tables are named.
const std::vector<std::string>& textTableLanguageCodes();

} // namespace sl
