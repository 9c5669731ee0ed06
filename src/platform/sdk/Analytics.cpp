/*
 * Turns analytics calls into a log of JSON lines. Each setter or event starts from a record with
 * time and type, adds its own fields, and passes the serialised text to append(), which keeps it
 * in memory and, while a file is set, writes it there too. The collection switch holds back events
 * only; properties, crash keys and the switches themselves are still recorded.
 */
#include "platform/sdk/Analytics.h"


#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"

namespace sl {

namespace {
// Ordered JSON keeps insertion order, so time and type lead every line; a time-out of 1800 ends in
// "type":"session_timeout","seconds":1800.
OrderedJson record(const char* type) {
    OrderedJson j;
    j["time"] = Clock::nowUtcMillis();
    j["type"] = type;
    return j;
}
// Text that is not UTF-8 is replaced rather than allowed to throw.
std::string line(const OrderedJson& j) { return j.dump(-1, ' ', false, OrderedJson::error_handler_t::replace); }
} // namespace

void DesktopAnalyticsSdk::append(const std::string& line) {
    // Memory comes first, so the line is kept whatever happens to the file.
    _lines.push_back(line);
    if (!_file) return;
    switch (files::append(*_file, line + '\n')) {
    case files::AppendResult::Ok: return;
    case files::AppendResult::Link:
        // Said once: the events of this run stay in memory.
        Log::error("[Analytics] " + _file->string() + " is a symbolic link; events are not written through it");
        // With the path gone, later calls stop at the check above. The message has to be built
        // before this. A plain failure keeps the path, so the next line tries the file again.
        _file.reset();
        return;
    case files::AppendResult::Failed: Log::warning("[Analytics] cannot append to " + _file->string()); return;
    }
}

void DesktopAnalyticsSdk::checkDependencies(std::function<void(bool)> done) {
    MainThread::post([done = std::move(done)] { done(true); });
}

void DesktopAnalyticsSdk::setCollectionEnabled(bool on) {
    _collect = on;
    auto j = record("collection");
    j["on"] = on;
    append(line(j));
}

void DesktopAnalyticsSdk::setSessionTimeoutSeconds(int seconds) {
    auto j = record("session_timeout");
    j["seconds"] = seconds;
    append(line(j));
}

void DesktopAnalyticsSdk::setUserProperty(const std::string& name, const std::string& value) {
    auto j = record("user_property");
    j["name"] = name;
    j["value"] = value;
    append(line(j));
}

void DesktopAnalyticsSdk::logEvent(const std::string& name, const std::vector<AnalyticsParam>& params) {
    if (!_collect) return;
    auto j = record("event");
    j["name"] = name;
    // An explicit object makes an event without parameters write {} instead of null.
    OrderedJson p = OrderedJson::object();
    // visit() stores each value under its own type, so 5 stays a number and "5" a text. Of two
    // parameters with the same name, the later one wins.
    for (const auto& param : params) std::visit([&](const auto& v) { p[param.name] = v; }, param.value);
    j["params"] = p;
    append(line(j));
}

void DesktopAnalyticsSdk::setCrashCollectionEnabled(bool on) {
    auto j = record("crash_collection");
    j["on"] = on;
    append(line(j));
}

void DesktopAnalyticsSdk::setCrashKey(const std::string& key, const std::string& value) {
    auto j = record("crash_key");
    j["key"] = key;
    j["value"] = value;
    append(line(j));
}

} // namespace sl
