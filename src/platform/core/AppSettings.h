#pragma once
// Settings the implementer chooses (web addresses, hosts, keys): assets/config/settings.json,
// packed with the app, with a file in the data folder layered over it. The values belong to the
// app context: a fresh one starts with none.
#include <string>
#include <string_view>
#include <filesystem>

#include "platform/core/Json.h"

namespace sl {

class AppSettings {
public:
    // Layers a settings file over the current values. False (with a log line) when the file is
    // missing or not a JSON object; the current values are kept then.
    // `refuseLinks`: the file is the data folder's own, read only when it is no link.
    static bool merge(const std::filesystem::path& file, bool refuseLinks = false);
    static void mergeJson(const Json& object);

    static std::string getString(std::string_view key, const std::string& def = "");
    static int getInt(std::string_view key, int def = 0);
    static bool getBool(std::string_view key, bool def = false);
    static const Json& all();
};

} // namespace sl
