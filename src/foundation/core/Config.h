#pragma once
#include <string>

namespace sl {

// Application constants. The web addresses are settings (assets/config/settings.json).
struct Config {
    static constexpr int AppVersion = 6; // content version: server path and activity filter
    static constexpr bool IsDebug = false;
    static constexpr const char* displayName = "Sumlace";
    static constexpr const char* packageName = "sumlace.app";

    static std::string privacyUrl();
    static std::string termsUrl();
    static std::string googleplayUrl();
    static std::string appstoreUrl();
    static std::string fbHomePageUrl();
};

// Layout constants.
struct Constants {
    static constexpr float DesignWidth = 960.f;
    static constexpr float DesignHeight = 1704.f;
    static constexpr float globalScale = 1.5f;
    static constexpr float PadScale = 0.77f;
    static constexpr int targetFrameRate = 60;
};

} // namespace sl
