#pragma once
// Device identifier, tablet and long-screen tests, safe-area offsets, the interface size in
// design units, the region code and opening another app or a web page. A scene-object manager
// kept for the whole process; the identifier and region are process-wide (static), the tablet
// answer and the safe-area offsets are worked out once per manager.
#include <functional>
#include <string>

#include "foundation/core/SingletonPersistent.h"
#include "platform/core/Math.h"

namespace sl {

class DeviceHelper : public SingletonPersistent<DeviceHelper> {
public:
    static constexpr const char* EDITOR_UDID = "3001";
    static constexpr float STANDARD_PAD_WIDTH_HEIGHT_RATIO = 1.6f;
    static constexpr const char* DeviceIdKey = "deviceId";

    std::string GetUDID();
    bool IsPad();
    bool isLongScreen() const;
    // The top offset for direction 1, the bottom offset for any other value.
    Vec2 getSafeAreaOffset(int direction);
    Vec2 getUIScreenSize() const;
    float getStatusBarHeight() const { return _statusBarHeight; }
    // Layouts are built for a status-bar height of 0; the height handed in is not used.
    void setStatusBarHeight(float barHeight);

    static std::string GetRegion();
    void openAppUrl(const std::string& webUrl, const std::string& androidPackage, const std::string& androidSchemes,
                    const std::string& iosBundleId, const std::string& iosSchemes);
    static bool androidInstalledApp(const std::string& appName);
    static bool iosInstanlledApp(const std::string&) { return false; }

    std::string GetAndroidID() const;
    // The advertising identifier; this platform has none, so the answer is empty with an error.
    bool GetGAID(std::function<void(const std::string& id, bool trackingEnabled, const std::string& error)> callback);
    std::string GetIDFA() const { return "editor_idfa"; }
    std::string GetIDFV() const { return "editor_idfV"; }
    // The screen layer above knows how to block input and reload; it installs that here.
    void RestartApplication();
    static void setRestartHandler(std::function<void()> handler);
    void lightVibrate() {}
    void mediumVibrate() {}
    void heavyVibrate() {}
    void androidVibrate(long) {}

    // The identifier made when the device gives none: local time in ticks and 10 characters.
    static std::string generateUDID();
    // Forgets the process-wide identifier and region; for tests.
    static void resetStaticsForTests();

private:
    void initSafeArea();

    Vec2 _safeAreaTopOffset;
    Vec2 _safeAreaBottomOffset;
    bool _initSafeArea = false;
    float _statusBarHeight = 0;
    int _isPadState = -1;
    std::string _udid;
};

} // namespace sl
