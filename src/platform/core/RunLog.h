#pragma once
// The log of one run of the game. The terminal shows warnings and errors (every line with
// --verbose); every line that passes the log's filter also goes to "sumlace.log" in the data
// folder, the earlier runs' logs kept beside it as sumlace.1.log (the last run) to
// sumlace.3.log. Lines logged before the folder is known wait in memory and are written first.
//
// Lifetime: one per process, made before the first line worth keeping; it is the log's sink
// until it goes, and then the terminal sink is put back.
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/core/Log.h"

namespace sl {

class RunLog {
public:
    static constexpr const char* kFileName = "sumlace.log";
    static constexpr int kKeptRuns = 3;                    // earlier runs kept beside this one
    static constexpr size_t kMaxBytes = 2u * 1024 * 1024;  // per run; later lines are dropped
    static constexpr size_t kMaxWaiting = 256u * 1024;     // held before the folder is known

    // `terminal` receives the lines the terminal shows (tests pass their own).
    explicit RunLog(bool verbose, Log::Sink terminal = Log::terminal, size_t maxBytes = kMaxBytes);
    ~RunLog();
    RunLog(const RunLog&) = delete;
    RunLog& operator=(const RunLog&) = delete;

    // Moves the earlier runs' logs along and starts this run's in `folder`, without following
    // a link at any of their names. False, with the reason, when the file cannot be made: the
    // terminal goes on showing what it showed.
    bool keepIn(const std::filesystem::path& folder, std::string* error = nullptr);

    // The log file's name for run `age` (0 this one, 1 the last, ...).
    static std::string fileName(int age);

private:
    void write(LogLevel level, std::string_view msg);
    void append(std::string_view line);

    bool _verbose;
    Log::Sink _terminal;
    size_t _maxBytes;
    std::mutex _mutex;
    int _fd = -1;
    size_t _written = 0;
    bool _full = false;
    std::string _waiting; // lines before keepIn
};

} // namespace sl
