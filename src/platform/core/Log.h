#pragma once
// The engine log. Lines keep the component tags the game writes ("[ResManager] ...").
// After start-up the game raises the filter to errors; tests install a capture sink.
#include <functional>
#include <string>
#include <string_view>

namespace sl {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void debug(std::string_view msg) { write(LogLevel::Debug, msg); }
    static void info(std::string_view msg) { write(LogLevel::Info, msg); }
    static void warning(std::string_view msg) { write(LogLevel::Warning, msg); }
    static void error(std::string_view msg) { write(LogLevel::Error, msg); }
    static void write(LogLevel level, std::string_view msg);

    // Lines below the filter are dropped before they reach any sink.
    static void setFilter(LogLevel level);
    static LogLevel filter();
    // A developer's choice from the command line: later filters never drop lines at or above
    // this level. Off: no floor.
    static void setFloor(LogLevel level);

    // Replaces the sink (the terminal by default); returns the previous one so callers can restore it.
    static Sink setSink(Sink sink);
    static void resetSink();
    // "D", "I", "W" or "E".
    static const char* levelLetter(LogLevel level);
    // The default sink: one line on stderr, its level's letter first.
    static void terminal(LogLevel level, std::string_view msg);
};

// Collects log lines for the lifetime of the object; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::string& text() const { return _text; }
    bool contains(std::string_view fragment) const { return _text.find(fragment) != std::string::npos; }
    int count(std::string_view fragment) const;
    void clear() { _text.clear(); }

private:
    std::string _text;
    Log::Sink _previous;
    LogLevel _previousFilter;
};

} // namespace sl
