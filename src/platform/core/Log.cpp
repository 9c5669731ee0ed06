/*
 * Filters log lines by level and passes the ones that remain to a single replaceable sink. Filter,
 * floor and sink are function-local statics, so they are ready on first use, and logMutex guards
 * them all. The sink runs with that mutex held: calls to it never overlap, and a sink must not
 * call back into write, setFilter or setSink.
 */
#include "platform/core/Log.h"

#include <algorithm>

#include <cstdio>
#include <mutex>

namespace sl {

const char* Log::levelLetter(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "D";
    case LogLevel::Info: return "I";
    case LogLevel::Warning: return "W";
    case LogLevel::Error: return "E";
    default: return "?";
    }
}

namespace {

void stderrSink(LogLevel level, std::string_view msg) {
    std::fprintf(stderr, "%s %.*s\n", Log::levelLetter(level), static_cast<int>(msg.size()), msg.data());
}

// Worker threads of the platform layer may log too.
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}
Log::Sink& currentSink() {
    static Log::Sink sink = stderrSink;
    return sink;
}
LogLevel& currentFilter() {
    static LogLevel level = LogLevel::Info;
    return level;
}

} // namespace

void Log::write(LogLevel level, std::string_view msg) {
    std::lock_guard lock(logMutex());
    if (level < currentFilter() || level == LogLevel::Off) return;
    if (currentSink()) currentSink()(level, msg);
}

// The floor caps the filter; Off, the highest level, leaves it as asked. With the floor at Info,
// setFilter(Error) gives min(3, 1), so Info lines still pass.
static LogLevel& currentFloor() {
    static LogLevel floor = LogLevel::Off;
    return floor;
}

void Log::setFilter(LogLevel level) {
    std::lock_guard lock(logMutex());
    currentFilter() = std::min(level, currentFloor());
}

void Log::setFloor(LogLevel level) {
    std::lock_guard lock(logMutex());
    currentFloor() = level;
    currentFilter() = std::min(currentFilter(), level);
}

LogLevel Log::filter() {
    std::lock_guard lock(logMutex());
    return currentFilter();
}

Log::Sink Log::setSink(Sink sink) {
    std::lock_guard lock(logMutex());
    Sink old = std::move(currentSink());
    currentSink() = std::move(sink);
    return old;
}

void Log::resetSink() { setSink(stderrSink); }

void Log::terminal(LogLevel level, std::string_view msg) { stderrSink(level, msg); }

LogCapture::LogCapture() {
    _previousFilter = Log::filter();
    Log::setFilter(LogLevel::Debug);
    _previous = Log::setSink([this](LogLevel, std::string_view msg) {
        _text.append(msg);
        _text.push_back('\n');
    });
}

// Captures must end in the reverse order of their making, since each puts back what it found.
LogCapture::~LogCapture() {
    Log::setSink(std::move(_previous));
    Log::setFilter(_previousFilter);
}

int LogCapture::count(std::string_view fragment) const {
    // An empty fragment matches without moving pos on, so the loop would never end.
    if (fragment.empty()) return 0;
    int n = 0;
    // Matches do not overlap: "aa" counts twice in "aaaa".
    for (auto pos = _text.find(fragment); pos != std::string::npos; pos = _text.find(fragment, pos + fragment.size()))
        ++n;
    return n;
}

} // namespace sl
