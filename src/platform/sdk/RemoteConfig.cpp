/*
 * Layers fetched configuration values over defaults, all kept as text. A fetch reads the file into
 * _fetched only; getters see those values after activate() copies them into the active set.
 * Lookups try the active set first and then the defaults.
 */
#include "platform/sdk/RemoteConfig.h"

#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"

namespace sl {

void RemoteConfigValues::setDefaults(const std::map<std::string, int64_t>& d) {
    // Replaces the previous defaults entirely; keys missing from the new map are gone.
    _defaults.clear();
    for (const auto& [k, v] : d) _defaults[k] = std::to_string(v);
}

std::vector<std::string> RemoteConfigValues::keys() const {
    // The map serves as a sorted set, so a key found in both layers is listed once.
    std::map<std::string, bool> all;
    for (const auto& [k, v] : _defaults) all[k] = true;
    for (const auto& [k, v] : _active) all[k] = true;
    std::vector<std::string> out;
    for (const auto& [k, v] : all) out.push_back(k);
    return out;
}

std::string RemoteConfigValues::getString(const std::string& key) const {
    // Presence decides, not content: an active value that is empty text still hides the default.
    if (auto it = _active.find(key); it != _active.end()) return it->second;
    if (auto it = _defaults.find(key); it != _defaults.end()) return it->second;
    return "";
}

int64_t RemoteConfigValues::getInt64(const std::string& key) const {
    return json::asInt64(Json(getString(key)), 0);
}

void DesktopRemoteConfigSdk::setDefaults(const std::map<std::string, int64_t>& defaults, std::function<void()> done) {
    _values.setDefaults(defaults);
    if (done) MainThread::post(std::move(done));
}

// Reads the file during the call, ignoring the cache age; only the completion is deferred. Failure
// is assumed up front and overturned in the last branch, so a failed fetch leaves _fetched and
// _fetchTime from the last success untouched.
void DesktopRemoteConfigSdk::fetch(int, std::function<void(FetchTaskResult)> done) {
    FetchTaskResult result;
    _status = FetchStatus::Failure;
    _reason = FetchFailureReason::Error;
    std::string err;
    std::optional<Json> j = _file ? json::readFile(*_file, json::limits::RemoteValues, &err, true) : std::nullopt;
    if (!j && err.empty()) {
        Log::info("[RemoteConfig] desktop stand-in: no remote_config.json in the data folder");
        result.faulted = true;
    } else if (!j || !j->is_object()) {
        Log::warning("[RemoteConfig] desktop stand-in: remote_config.json is not a JSON object; ignored" +
                     (err.empty() ? std::string() : " (" + err + ")"));
        result.faulted = true;
    } else {
        _fetched.clear();
        for (auto it = j->begin(); it != j->end(); ++it)
            _fetched[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
        _status = FetchStatus::Success;
        _reason = FetchFailureReason::None;
        _fetchTime = Clock::nowUtcMillis();
    }
    if (done) MainThread::post([done = std::move(done), result] { done(result); });
}

void DesktopRemoteConfigSdk::activate(std::function<void(bool)> done) {
    // Replaces the whole active set, so a key absent from the latest successful fetch falls back
    // to its default. Before any success the set is empty and defaults apply. The completion
    // reports true even if nothing changed.
    _values.activate(_fetched);
    if (done) MainThread::post([done = std::move(done)] { done(true); });
}

} // namespace sl
