#pragma once
// The analytics SDK with its crash-report keys: a dependency check, collection switches, the
// session time-out, user properties and named events with typed parameters. Desktop: every call
// becomes one JSON line appended to analytics.jsonl in the data folder (kept in memory without
// a folder); the dependency check answers "available" through MainThread::post.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace sl {

using AnalyticsValue = std::variant<int64_t, double, std::string>;

struct AnalyticsParam {
    std::string name;
    AnalyticsValue value;
};

class IAnalyticsSdk {
public:
    virtual ~IAnalyticsSdk() = default;
    virtual void checkDependencies(std::function<void(bool available)> done) = 0;
    virtual void setCollectionEnabled(bool on) = 0;
    virtual void setSessionTimeoutSeconds(int seconds) = 0;
    virtual void setUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void logEvent(const std::string& name, const std::vector<AnalyticsParam>& params) = 0;
    virtual void setCrashCollectionEnabled(bool on) = 0;
    virtual void setCrashKey(const std::string& key, const std::string& value) = 0;
};

class DesktopAnalyticsSdk : public IAnalyticsSdk, public std::enable_shared_from_this<DesktopAnalyticsSdk> {
public:
    // No file: lines are only kept in memory.
    explicit DesktopAnalyticsSdk(std::optional<std::filesystem::path> file = std::nullopt) : _file(std::move(file)) {}

    void checkDependencies(std::function<void(bool)> done) override;
    void setCollectionEnabled(bool on) override;
    void setSessionTimeoutSeconds(int seconds) override;
    void setUserProperty(const std::string& name, const std::string& value) override;
    void logEvent(const std::string& name, const std::vector<AnalyticsParam>& params) override;
    void setCrashCollectionEnabled(bool on) override;
    void setCrashKey(const std::string& key, const std::string& value) override;

    const std::vector<std::string>& lines() const { return _lines; }
    const std::optional<std::filesystem::path>& file() const { return _file; }

private:
    void append(const std::string& line);
    std::optional<std::filesystem::path> _file;
    std::vector<std::string> _lines;
    bool _collect = true;
};

// Records every call; the dependency answer is what the test sets (at once by default).
class FakeAnalyticsSdk : public IAnalyticsSdk {
public:
    struct Event {
        std::string name;
        std::vector<AnalyticsParam> params;
        const AnalyticsValue* param(const std::string& n) const {
            for (const auto& p : params)
                if (p.name == n) return &p.value;
            return nullptr;
        }
    };

    void checkDependencies(std::function<void(bool)> done) override {
        if (answerAtOnce)
            done(available);
        else
            pendingCheck = std::move(done);
    }
    void setCollectionEnabled(bool on) override { collection = on; }
    void setSessionTimeoutSeconds(int s) override { sessionTimeout = s; }
    void setUserProperty(const std::string& n, const std::string& v) override { userProperties.push_back({n, v}); }
    void logEvent(const std::string& name, const std::vector<AnalyticsParam>& params) override {
        events.push_back({name, params});
    }
    void setCrashCollectionEnabled(bool on) override { crashCollection = on; }
    void setCrashKey(const std::string& k, const std::string& v) override { crashKeys.push_back({k, v}); }

    std::vector<std::string> eventNames() const {
        std::vector<std::string> n;
        for (const auto& e : events) n.push_back(e.name);
        return n;
    }

    bool answerAtOnce = true;
    bool available = true;
    std::function<void(bool)> pendingCheck;
    bool collection = false, crashCollection = false;
    int sessionTimeout = 0;
    std::vector<Event> events;
    std::vector<std::pair<std::string, std::string>> userProperties, crashKeys;
};

} // namespace sl
