#pragma once
// The process's start and end on the platform: the app shell calls these instead of the
// platform library itself.
#include <filesystem>
#include <string>

namespace sl {

class AppPlatform {
public:
    // Starts event handling, and video for a window. False with the reason in `error`.
    static bool start(bool video, std::string* error);
    static void stop();
    // The per-user data folder the platform gives this app (empty when it gives none).
    static std::filesystem::path userDataFolder(const std::string& app);
    // A message the player must read before the game ends: a dialog when a window can be shown
    // (it waits for the player), and always on stderr.
    static void showMessage(const std::string& title, const std::string& text, bool window);
};

} // namespace sl
