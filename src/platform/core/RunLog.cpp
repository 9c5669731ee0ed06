/*
 * Installs itself as the log's sink, shows chosen lines on a terminal sink and stores each line
 * with a time and level letter. Until keepIn opens a file, lines gather in _waiting; keepIn then
 * shifts the older logs and writes the held lines first. _mutex guards the descriptor, the held
 * text and the size count, and append expects it to be held.
 */
#include "platform/core/RunLog.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

#include "platform/core/Files.h"

namespace sl {

namespace fs = std::filesystem;

namespace {

std::string timeStamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d.%03d", tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
    return buf;
}

// A link at a log's name is dropped, never followed; a folder there is left alone.
bool isFileOrLink(const fs::path& p, bool& link) {
    std::error_code ec;
    const fs::file_status s = fs::symlink_status(p, ec);
    link = fs::is_symlink(s);
    return !ec && (link || fs::is_regular_file(s));
}

} // namespace

std::string RunLog::fileName(int age) {
    return age == 0 ? std::string(kFileName) : "sumlace." + std::to_string(age) + ".log";
}

RunLog::RunLog(bool verbose, Log::Sink terminal, size_t maxBytes)
    : _verbose(verbose), _terminal(std::move(terminal)), _maxBytes(maxBytes) {
    Log::setSink([this](LogLevel level, std::string_view msg) { write(level, msg); });
}

RunLog::~RunLog() {
    // Taking the sink away waits for a write in progress on another thread, because the log calls
    // its sink under its own lock. Only after that can the descriptor be closed.
    Log::resetSink();
    if (_fd >= 0) ::close(_fd);
}

bool RunLog::keepIn(const fs::path& folder, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    std::error_code ec;
    bool link = false;
    // The oldest goes; each other moves one along (rename moves a name, it follows no link).
    const fs::path oldest = folder / fileName(kKeptRuns);
    if (isFileOrLink(oldest, link)) fs::remove(oldest, ec);
    // Runs from old to new so that each target name is already free: .2 becomes .3, .1 becomes .2,
    // then the plain name becomes .1.
    for (int age = kKeptRuns - 1; age >= 0; --age) {
        const fs::path from = folder / fileName(age);
        if (!isFileOrLink(from, link)) continue;
        if (link) fs::remove(from, ec);
        else fs::rename(from, folder / fileName(age + 1), ec);
    }
    const fs::path path = folder / fileName(0);
    if (isFileOrLink(path, link)) fs::remove(path, ec); // not moved along: this run's starts afresh
    // O_EXCL makes the open fail if anything still holds the name, which also covers errors
    // ignored above. On failure _fd stays -1 and lines go on waiting.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot make " + path.string() + ": " + std::strerror(errno));
    std::lock_guard lock(_mutex);
    _fd = fd;
    std::string waiting;
    waiting.swap(_waiting);
    append(waiting);
    return true;
}

void RunLog::write(LogLevel level, std::string_view msg) {
    if (_terminal && (_verbose || level >= LogLevel::Warning)) _terminal(level, msg);
    std::string line = timeStamp();
    line += ' ';
    line += Log::levelLetter(level);
    line += ' ';
    line += msg;
    line += '\n';
    std::lock_guard lock(_mutex);
    if (_fd < 0) {
        // A line that does not fit is skipped, yet a shorter one may still be kept: with 262100 of
        // 262144 bytes held, 50 more are refused and 40 accepted.
        if (_waiting.size() + line.size() <= kMaxWaiting) _waiting += line;
        return;
    }
    append(line);
}

void RunLog::append(std::string_view line) {
    if (_full || line.empty()) return;
    // The closing notice is written past the limit and is not counted.
    if (_written + line.size() > _maxBytes) {
        // One last line says why the log stops here.
        _full = true;
        files::writeAll(_fd, "[Log] the log reached its size limit; later lines are not kept\n");
        return;
    }
    if (files::writeAll(_fd, line)) _written += line.size();
}

} // namespace sl
