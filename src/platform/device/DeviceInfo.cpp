/*
 * Answers questions about the screen, language, region and machine. The settable values live in
 * one State taken from the current AppContext, under one mutex. An override wins where one is set;
 * otherwise the answer comes from the set size, the settings, the locale variables or the system.
 */
#include "platform/device/DeviceInfo.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "platform/core/AppContext.h"
#include "platform/core/AppSettings.h"
#include "platform/core/Files.h"
#include "platform/text/SystemLanguage.h"

namespace sl {
namespace {

struct State {
    std::mutex mutex;
    std::optional<ScreenInfo> screenOverride;
    // Kept apart from the override, so a size set while an override is active shows up once the
    // override is cleared.
    ScreenInfo screenSet;
    std::optional<int> language;
    std::optional<std::string> region;
    std::optional<std::string> androidId;
};

State& state() { return AppContext::current().get<State>(); }

std::string firstLocaleVariable() {
    // The first variable that is not empty decides, even if it names no territory: LC_ALL=C hides
    // LANG=fr_FR.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return v;
    }
    return "";
}

std::string trim(std::string s) {
    // The unsigned char parameter matters: std::isspace is undefined for negative values, which
    // bytes of UTF-8 text can be.
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    // base() turns the reverse iterator into the position just after the last non-space character,
    // so only the tail is erased.
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}

std::string upper(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

ScreenInfo DeviceInfo::screen() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.screenOverride) return *s.screenOverride;
    return s.screenSet;
}

void DeviceInfo::setScreenSize(int width, int height) {
    std::lock_guard lock(state().mutex);
    auto& set = state().screenSet;
    set.width = width;
    set.height = height;
    set.safeArea = Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
}

void DeviceInfo::overrideScreen(const ScreenInfo& info) {
    std::lock_guard lock(state().mutex);
    state().screenOverride = info;
}

void DeviceInfo::overrideScreen(int width, int height) {
    ScreenInfo info;
    info.width = width;
    info.height = height;
    info.safeArea = Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
    // Called without the lock, because the other overload takes it and std::mutex cannot be locked
    // twice by one thread.
    overrideScreen(info);
}

void DeviceInfo::clearScreenOverride() {
    std::lock_guard lock(state().mutex);
    state().screenOverride.reset();
}

int DeviceInfo::systemLanguage() {
    {
        std::lock_guard lock(state().mutex);
        // Tests whether an override is present, not its value, so language 0 is a valid override.
        // The lock ends with this block, before the locale is looked up.
        if (state().language) return *state().language;
    }
    return static_cast<int>(text::deviceSystemLanguage());
}

void DeviceInfo::overrideSystemLanguage(std::optional<int> language) {
    std::lock_guard lock(state().mutex);
    state().language = language;
}

std::string DeviceInfo::territoryOfLocale(const std::string& locale) {
    // language[_territory][.charset][@modifier]; "zh-Hant-TW" style too.
    const std::string name = locale.substr(0, locale.find_first_of(".@"));
    size_t start = name.find_first_of("_-");
    // Takes the first part after the language that has two letters or three digits. In
    // "zh-Hant-TW", "Hant" has four letters and is passed over, then "TW" is returned; "es_419"
    // gives "419".
    while (start != std::string::npos) {
        const size_t end = name.find_first_of("_-", start + 1);
        const std::string part = name.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
        const bool letters = part.size() == 2 && std::all_of(part.begin(), part.end(), [](unsigned char c) {
                                 return std::isalpha(c);
                             });
        const bool digits = part.size() == 3 && std::all_of(part.begin(), part.end(), [](unsigned char c) {
                                return std::isdigit(c);
                            });
        if (letters || digits) return upper(part);
        start = end;
    }
    return "";
}

std::optional<std::string> DeviceInfo::region() {
    {
        std::lock_guard lock(state().mutex);
        // An override has two forms: an empty string means there is no region and stops the
        // search, while nullopt means no override and lets it go on.
        if (state().region) return state().region->empty() ? std::nullopt : state().region;
    }
    std::string configured = trim(AppSettings::getString("region"));
    // The setting is returned as written apart from outer spaces; only a territory from the locale
    // is put in upper case.
    if (!configured.empty()) return configured;
    std::string territory = territoryOfLocale(firstLocaleVariable());
    if (!territory.empty()) return territory;
    return std::nullopt;
}

void DeviceInfo::overrideRegion(std::optional<std::string> region) {
    std::lock_guard lock(state().mutex);
    state().region = std::move(region);
}

std::string DeviceInfo::appVersion() { return SUMLACE_APP_VERSION; }

std::string DeviceInfo::deviceModel() {
    std::string model = "Linux";
    // If uname fails the plain "Linux" stays, and a missing or blank product name adds nothing.
    utsname u{};
    if (::uname(&u) == 0) model = std::string(u.sysname) + " " + u.machine;
    if (auto product = files::readText("/sys/devices/virtual/dmi/id/product_name")) {
        std::string p = trim(*product);
        if (!p.empty()) model += " " + p;
    }
    return model;
}

std::string DeviceInfo::androidId() {
    std::lock_guard lock(state().mutex);
    return state().androidId.value_or("");
}

void DeviceInfo::overrideAndroidId(std::optional<std::string> id) {
    std::lock_guard lock(state().mutex);
    state().androidId = std::move(id);
}

bool DeviceInfo::isPackageInstalled(const std::string& name) {
    auto list = installedPackages();
    return std::find(list.begin(), list.end(), name) != list.end();
}


} // namespace sl
