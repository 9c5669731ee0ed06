/*
 * Keeps one JSON object of settings per app context and answers typed reads from it. Files and
 * objects are layered in call order, so a later merge wins over an earlier one, and a read falls
 * back to its default when the key gives no usable value.
 */
#include "platform/core/AppSettings.h"

#include "platform/core/AppContext.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace sl {
namespace {
struct Values {
    Json json = Json::object();
};
Json& values() { return AppContext::current().get<Values>().json; }
} // namespace

bool AppSettings::merge(const std::filesystem::path& file, bool refuseLinks) {
    std::string err;
    auto j = json::readFile(file, json::limits::SettingsFile, &err, refuseLinks);
    // An empty err with no result means the file could not be opened, so a missing file is only a
    // warning; parsed JSON that is not an object also leaves err empty but has j set, and falls to
    // the error below.
    if (!j && err.empty()) {
        Log::warning("[AppSettings] no settings file at " + file.string());
        return false;
    }
    if (!j || !j->is_object()) {
        Log::error("[AppSettings] " + file.string() + " is not a JSON object; ignored (" + err + ")");
        return false;
    }
    mergeJson(*j);
    return true;
}

void AppSettings::mergeJson(const Json& object) {
    if (!object.is_object()) return;
    // Only top-level members are layered: {"a":{"x":1}} followed by {"a":{"y":2}} leaves a as
    // {"y":2}.
    for (auto it = object.begin(); it != object.end(); ++it) values()[it.key()] = it.value();
}


std::string AppSettings::getString(std::string_view key, const std::string& def) {
    return json::has(values(), key) ? json::getString(values(), key, def) : def;
}
int AppSettings::getInt(std::string_view key, int def) { return json::getInt(values(), key, def); }
bool AppSettings::getBool(std::string_view key, bool def) { return json::getBool(values(), key, def); }
const Json& AppSettings::all() { return values(); }

} // namespace sl
