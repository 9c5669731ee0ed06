#pragma once
// Facts about the app and the machine it runs on: screen and safe area, device language,
// region, model and platform kind, and the Android-only facts that are empty here.
// Tests set the screen, language and region through the overrides; the app attaches its
// window (or, headless, sets the screen size it draws at).
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace sl {

enum class PlatformKind { Android = 0, IPhone = 1, LinuxDesktop = 2 };

struct ScreenInfo {
    int width = 540;
    int height = 960;
    // In pixels, origin bottom-left; the whole screen when the device has no cut-outs.
    Rect safeArea{0, 0, 540, 960};
};

class DeviceInfo {
public:
    // --- screen ---
    // The size in pixels: the override, else the set size.
    static ScreenInfo screen();
    // The picture the game draws (a window keeps the size it opened with); the safe area
    // becomes the whole screen.
    static void setScreenSize(int width, int height);
    static void overrideScreen(const ScreenInfo& info);
    static void overrideScreen(int width, int height); // safe area = whole screen
    static void clearScreenOverride();

    // --- language and region ---
    // The platform's system-language number (Unknown 42 when the locale names none).
    static int systemLanguage();
    static void overrideSystemLanguage(std::optional<int> language);
    // The "region" setting, else the territory of the locale ("pt_BR.UTF-8" -> "BR");
    // nullopt when neither gives one.
    static std::optional<std::string> region();
    static void overrideRegion(std::optional<std::string> region);
    // The territory part of a locale name: "fr_FR.UTF-8" -> "FR", "C" -> "".
    static std::string territoryOfLocale(const std::string& locale);

    // --- the app ---
    // The application's version text ("0.1.0").
    static std::string appVersion();

    // --- machine ---
    static PlatformKind platformKind() { return PlatformKind::LinuxDesktop; }
    // "Linux x86_64", with the board's product name when the firmware tells it.
    static std::string deviceModel();
    // The secure setting of Android; this platform has none.
    static std::string androidId();
    static void overrideAndroidId(std::optional<std::string> id);
    // Names of installed app packages; none here.
    static std::vector<std::string> installedPackages() { return {}; }
    static bool isPackageInstalled(const std::string& name);

};

} // namespace sl
