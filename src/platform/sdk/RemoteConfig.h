#pragma once
// The remote-configuration SDK: defaults, a fetch with its last status, activation and values
// by key. Desktop: a fetch reads remote_config.json from the data folder, a JSON object of
// key -> number or text; a missing or broken file is a failed fetch (logged). Completions
// arrive through MainThread::post.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sl {

enum class FetchStatus { NoFetchYet, Success, Failure, Pending };
enum class FetchFailureReason { None, Throttled, Error };

struct FetchTaskResult {
    bool cancelled = false;
    bool faulted = false;
};

class IRemoteConfigSdk {
public:
    virtual ~IRemoteConfigSdk() = default;
    virtual void setDefaults(const std::map<std::string, int64_t>& defaults, std::function<void()> done) = 0;
    virtual void fetch(int cacheAgeSeconds, std::function<void(FetchTaskResult)> done) = 0;
    virtual FetchStatus lastFetchStatus() const = 0;
    virtual FetchFailureReason lastFailureReason() const = 0;
    virtual int64_t lastFetchTimeMs() const = 0;
    virtual int64_t throttledEndTimeMs() const = 0;
    virtual void activate(std::function<void(bool changed)> done) = 0;
    // Keys of the active values (defaults included), in key order.
    virtual std::vector<std::string> keys() const = 0;
    virtual int64_t getInt64(const std::string& key) const = 0;
    virtual std::string getString(const std::string& key) const = 0;
};

// Values kept as text, read as numbers the way the SDK does (0 when not a number).
class RemoteConfigValues {
public:
    void setDefaults(const std::map<std::string, int64_t>& d);
    void activate(const std::map<std::string, std::string>& fetched) { _active = fetched; }
    std::vector<std::string> keys() const;
    int64_t getInt64(const std::string& key) const;
    std::string getString(const std::string& key) const;

private:
    std::map<std::string, std::string> _defaults, _active;
};

class DesktopRemoteConfigSdk : public IRemoteConfigSdk, public std::enable_shared_from_this<DesktopRemoteConfigSdk> {
public:
    explicit DesktopRemoteConfigSdk(std::optional<std::filesystem::path> file = std::nullopt) : _file(std::move(file)) {}

    void setDefaults(const std::map<std::string, int64_t>& defaults, std::function<void()> done) override;
    void fetch(int cacheAgeSeconds, std::function<void(FetchTaskResult)> done) override;
    FetchStatus lastFetchStatus() const override { return _status; }
    FetchFailureReason lastFailureReason() const override { return _reason; }
    int64_t lastFetchTimeMs() const override { return _fetchTime; }
    int64_t throttledEndTimeMs() const override { return 0; }
    void activate(std::function<void(bool)> done) override;
    std::vector<std::string> keys() const override { return _values.keys(); }
    int64_t getInt64(const std::string& key) const override { return _values.getInt64(key); }
    std::string getString(const std::string& key) const override { return _values.getString(key); }

private:
    std::optional<std::filesystem::path> _file;
    RemoteConfigValues _values;
    std::map<std::string, std::string> _fetched;
    FetchStatus _status = FetchStatus::NoFetchYet;
    FetchFailureReason _reason = FetchFailureReason::None;
    int64_t _fetchTime = 0;
};

// Serves what the test puts in `served`, with the status and task result the test sets; answers
// at once.
class FakeRemoteConfigSdk : public IRemoteConfigSdk {
public:
    void setDefaults(const std::map<std::string, int64_t>& d, std::function<void()> done) override {
        defaults = d;
        _values.setDefaults(d);
        if (done) done();
    }
    void fetch(int cacheAgeSeconds, std::function<void(FetchTaskResult)> done) override {
        ++fetchCalls;
        lastCacheAge = cacheAgeSeconds;
        if (done) done(taskResult);
    }
    FetchStatus lastFetchStatus() const override { return status; }
    FetchFailureReason lastFailureReason() const override { return reason; }
    int64_t lastFetchTimeMs() const override { return fetchTime; }
    int64_t throttledEndTimeMs() const override { return throttleEnd; }
    void activate(std::function<void(bool)> done) override {
        _values.activate(served);
        if (done) done(true);
    }
    std::vector<std::string> keys() const override { return _values.keys(); }
    int64_t getInt64(const std::string& key) const override { return _values.getInt64(key); }
    std::string getString(const std::string& key) const override { return _values.getString(key); }

    std::map<std::string, std::string> served;
    std::map<std::string, int64_t> defaults;
    FetchTaskResult taskResult;
    FetchStatus status = FetchStatus::Success;
    FetchFailureReason reason = FetchFailureReason::None;
    int64_t fetchTime = 0, throttleEnd = 0;
    int fetchCalls = 0, lastCacheAge = -1;

private:
    RemoteConfigValues _values;
};

} // namespace sl
