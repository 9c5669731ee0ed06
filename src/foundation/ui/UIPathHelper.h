#pragma once
// The layout path of every screen class, by class name: "UI/" + folder + "/" + layout name.
// Post-card screens have no row until their createAndPopup points them at their activity's pack.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace sl {

class UIPathHelper {
public:
    // The layout path of a controller class name, or nothing.
    static std::optional<std::string> GetUIPath(std::string_view uiCtrlName);
    // Adds the row or replaces its path.
    static void setUIPath(std::string_view uiCtrlName, std::string_view path);
    // The whole table, for tests and tools that check every layout exists.
    static const std::unordered_map<std::string, std::string>& uiPathDict();
    // Back to the built-in rows (drops rows added by setUIPath); for tests.
    static void resetToDefaults();

private:
    static std::unordered_map<std::string, std::string>& table();
};

} // namespace sl
