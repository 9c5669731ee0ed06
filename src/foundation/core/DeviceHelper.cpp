/*
 * Answers questions about the device and screen, mostly by asking DeviceInfo once and remembering
 * the answer. The identifier, region and restart handler live in the current AppContext and are
 * shared by all managers, while the tablet answer and safe-area offsets are members filled on
 * first use. Screen results are converted from pixels to design units of a 960 by 1704 layout. The
 * identifier is also written to LocalStorage, so it outlives the process.
 */
#include "foundation/core/DeviceHelper.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "foundation/core/LocalStorage.h"
#include "platform/core/Clock.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/AppContext.h"
#include "platform/core/Random.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/UrlOpener.h"

namespace sl {
namespace {

// An empty string means the value has not been worked out yet; an empty handler means none is
// installed.
struct DeviceFacts {
    std::string udid;
    std::string regionCode;
    std::function<void()> restartHandler;
};
DeviceFacts& facts() { return AppContext::current().get<DeviceFacts>(); }
std::string& udid() { return facts().udid; }
std::string& regionCode() { return facts().regionCode; }
std::function<void()>& restartHandler() { return facts().restartHandler; }

std::string fixed2(float v) {
    char buf[32];
    std::snprintf(buf, sizeof(buf), "%.2f", static_cast<double>(v));
    return buf;
}
std::string vecText(Vec2 v) { return "(" + fixed2(v.x) + ", " + fixed2(v.y) + ")"; }
std::string rectText(const Rect& r) {
    return "(x:" + fixed2(r.x) + ", y:" + fixed2(r.y) + ", width:" + fixed2(r.width) + ", height:" + fixed2(r.height) +
           ")";
}

// 100-nanosecond steps from 0001-01-01 00:00 to the local wall-clock time now.
int64_t localTicksNow() {
    constexpr int64_t kTicksAtUnixEpoch = 621355968000000000LL;
    const int64_t utcMicros = Clock::nowUtcMicros();
    const int offset = Clock::source().localOffsetSeconds(utcMicros / 1000000);
    // One microsecond is ten ticks. The offset is in seconds, so it is scaled to microseconds
    // first: one hour ahead of UTC adds 36,000,000,000 ticks.
    return kTicksAtUnixEpoch + (utcMicros + static_cast<int64_t>(offset) * 1000000) * 10;
}

// The all-zero address has 17 characters and would pass the length test, so it is excluded by
// name. Other identifiers need at least 16 characters.
bool acceptableAndroidId(const std::string& id) {
    return !id.empty() && id != "00:00:00:00:00:00" && id.size() > 15;
}

} // namespace

std::string DeviceHelper::generateUDID() {
    static constexpr const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890";
    // Subtracting 1 leaves the terminating zero out of the count, which gives 62 characters.
    constexpr int kCount = static_cast<int>(sizeof(kChars) - 1);
    std::string id = std::to_string(localTicksNow());
    for (int i = 0; i < 10; ++i) id += kChars[Random::range(0, kCount)];
    return id;
}

// Looks in memory, then in LocalStorage, then asks the device, and generates an identifier when
// the device's own is not acceptable. A stored identifier wins even if the device would now report
// another.
std::string DeviceHelper::GetUDID() {
    if (!udid().empty()) return udid();
    std::string id = LocalStorage::GetString(DeviceIdKey, "");
    if (id.empty()) {
        id = DeviceInfo::androidId();
        if (!acceptableAndroidId(id)) id = generateUDID();
        Log::info("android udid: " + id);
        // Storing matters most for a generated identifier, which is random and could not be made
        // again on the next start.
        LocalStorage::SetString(DeviceIdKey, id);
    }
    udid() = id;
    return id;
}

bool DeviceHelper::IsPad() {
    // -1 means not decided yet. After the first call the answer is fixed for this manager, even if
    // the screen size changes.
    if (_isPadState != -1) return _isPadState == 1;
    bool pad = false;
    if (DeviceInfo::platformKind() == PlatformKind::IPhone) {
        std::string model = DeviceInfo::deviceModel();
        model.erase(model.begin(), std::find_if(model.begin(), model.end(), [](unsigned char c) { return !std::isspace(c); }));
        for (auto& c : model) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Leading spaces and letter case are removed first, so " iPad7,1" is compared as "ipad7,1"
        // and matches, while "iphone" does not.
        pad = model.rfind("ipa", 0) == 0;
    } else {
        const ScreenInfo s = DeviceInfo::screen();
        // Squarer screens count as tablets: 2048 by 1536 gives 1.33 and passes, 1920 by 1080 gives
        // 1.78 and does not. The width test avoids dividing by zero.
        pad = s.width > 0 && static_cast<float>(s.height) / static_cast<float>(s.width) <= STANDARD_PAD_WIDTH_HEIGHT_RATIO;
    }
    _isPadState = pad ? 1 : 0;
    return pad;
}

bool DeviceHelper::isLongScreen() const {
    const ScreenInfo s = DeviceInfo::screen();
    return s.width > 0 && static_cast<float>(s.height) / static_cast<float>(s.width) > 1.9f;
}

void DeviceHelper::initSafeArea() {
    const ScreenInfo s = DeviceInfo::screen();
    // Pixels per design unit, so dividing by it turns pixels into design units. A height of 3408
    // gives 2.
    const float a = static_cast<float>(s.height) / 1704.f;
    _safeAreaTopOffset = Vec2(0, (s.safeArea.y + s.safeArea.height - static_cast<float>(s.height)) / a);
    // Keeps the top offset at or below -45 / a. With a = 2 the limit is -22.5: an offset of 0
    // becomes -22.5, while -70 stays.
    if (_safeAreaTopOffset.y > -45.f / a) _safeAreaTopOffset.y = -45.f / a;
    _safeAreaBottomOffset = Vec2(0, s.safeArea.y / a);
    _initSafeArea = true;
    Log::info(format("[DeviceHelper] Screen size = ({0},{1})", s.width, s.height));
    Log::info("[DeviceHelper] safeArea = " + rectText(s.safeArea));
    Log::info("[DeviceHelper] top offset : " + vecText(_safeAreaTopOffset));
    Log::info("[DeviceHelper] bottom offset : " + vecText(_safeAreaBottomOffset));
}

Vec2 DeviceHelper::getSafeAreaOffset(int direction) {
    // Worked out once; later screen or safe-area changes do not alter the offsets.
    if (!_initSafeArea) initSafeArea();
    return direction == 1 ? _safeAreaTopOffset : _safeAreaBottomOffset;
}

Vec2 DeviceHelper::getUIScreenSize() const {
    const ScreenInfo s = DeviceInfo::screen();
    // The width is always 960 and the height follows the screen's shape: 1080 by 2340 has a scale
    // of 1.125, giving 2080 before the status bar is taken off.
    return Vec2(960.f, static_cast<float>(s.height) / (static_cast<float>(s.width) / 960.f) - _statusBarHeight);
}

void DeviceHelper::setStatusBarHeight(float) { _statusBarHeight = 0; }

std::string DeviceHelper::GetRegion() {
    if (!regionCode().empty()) return regionCode();
    // Set before asking, so when the device gives no region this text is remembered and the device
    // is not asked again.
    regionCode() = "Unknown Region";
    if (auto r = DeviceInfo::region()) {
        std::string up = *r;
        // The cast to unsigned char is required: toupper is undefined for negative char values.
        for (auto& c : up) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        regionCode() = up;
    }
    return regionCode();
}

bool DeviceHelper::androidInstalledApp(const std::string& appName) { return DeviceInfo::isPackageInstalled(appName); }

// The app is opened only on Android with the package installed; every other case opens the web
// page. The last two arguments are unused.
void DeviceHelper::openAppUrl(const std::string& webUrl, const std::string& androidPackage,
                              const std::string& androidSchemes, const std::string&, const std::string&) {
    if (DeviceInfo::platformKind() == PlatformKind::Android && androidInstalledApp(androidPackage)) {
        UrlOpener::open(androidSchemes);
        Log::info("openAppUrl open with app.");
        return;
    }
    UrlOpener::open(webUrl);
    Log::info("openAppUrl open with web.");
}

std::string DeviceHelper::GetAndroidID() const { return DeviceInfo::androidId(); }

bool DeviceHelper::GetGAID(
    std::function<void(const std::string& id, bool trackingEnabled, const std::string& error)> callback) {
    Log::info("[DeviceHelper] : GetGAID(): Begin get gaid.");
    // The callback is copied into the posted task, so it does not depend on the caller's
    // variables. It may be empty. The true returned below means only that the request was posted,
    // as the answer itself carries an error.
    MainThread::post([callback] {
        const std::string id, error = "no advertising id on this platform";
        const bool tracking = false;
        Log::info("[DeviceHelper] : GetGAID(): advertisingId " + id + " " + (tracking ? "True" : "False") + " " + error);
        if (callback) callback(id, tracking, error);
    });
    return true;
}

void DeviceHelper::RestartApplication() {
    if (restartHandler()) restartHandler()();
    else Log::warning("[DeviceHelper] RestartApplication: no restart handler installed");
}

// Replaces any earlier handler; passing an empty function removes it.
void DeviceHelper::setRestartHandler(std::function<void()> handler) { restartHandler() = std::move(handler); }

// LocalStorage and the restart handler are left alone, so the next GetUDID reads the stored
// identifier again.
void DeviceHelper::resetStaticsForTests() {
    udid().clear();
    regionCode().clear();
}

} // namespace sl
