/*
 * Opens a web address by handing it to the desktop's opener program in a separate process. open()
 * lets an address through only if isOpenable() accepts it, then gives the program name and the
 * address to the current launcher. The default launcher spawns the program directly and leaves a
 * background thread to collect its exit. The launcher sits in a slot of the current AppContext,
 * and one process-wide mutex guards its lookup and replacement.
 */
#include "platform/device/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <mutex>
#include <thread>

#include "platform/core/AppContext.h"
#include "platform/core/Log.h"

extern char** environ;

namespace sl {
namespace {

std::mutex& launcherMutex() {
    static std::mutex m;
    return m;
}
struct LauncherSlot {
    std::shared_ptr<IUrlLauncher> launcher = std::make_shared<SpawnLauncher>();
};
std::shared_ptr<IUrlLauncher>& current() { return AppContext::current().get<LauncherSlot>().launcher; }

pid_t spawn(const std::vector<std::string>& argv) {
    if (argv.empty()) return -1;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // These pointers borrow the strings of argv, which outlive the call. The cast only meets the
    // signature of posix_spawnp, and the null added below ends the list.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    // Searches PATH for the program. A failure comes back as an error number, not as -1 with
    // errno.
    if (::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
    return pid;
}

// Only s is lowered, so the prefix has to be given in lower case.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// Keeps log lines on one line whatever the address holds.
std::string printable(std::string_view s) {
    std::string out;
    for (unsigned char c : s) out += (c < 0x20 || c == 0x7F) ? '?' : static_cast<char>(c);
    return out;
}

} // namespace

bool SpawnLauncher::launch(const std::vector<std::string>& argv) {
    pid_t pid = spawn(argv);
    if (pid < 0) return false;
    // Waiting for the child keeps it from staying a zombie, and a detached thread does so without
    // holding up the caller. True therefore means "started", not that the program succeeded.
    std::thread([pid] {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }).detach();
    return true;
}

int SpawnLauncher::runAndWait(const std::vector<std::string>& argv) {
    pid_t pid = spawn(argv);
    if (pid < 0) return -1;
    int status = 0;
    if (::waitpid(pid, &status, 0) < 0) return -1;
    // A child ended by a signal has no exit code and gives -1, the same as one that could not be
    // started.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool UrlOpener::isOpenable(std::string_view url) {
    size_t rest = 0;
    if (startsWithNoCase(url, "https://")) rest = 8;
    else if (startsWithNoCase(url, "http://")) rest = 7;
    else return false;
    if (rest >= url.size() || url[rest] == '/') return false; // no host
    // As unsigned char, UTF-8 bytes from 0x80 up pass; as negative values they would count as
    // below 0x20.
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

bool UrlOpener::open(const std::string& url) {
    if (!isOpenable(url)) {
        Log::warning("[UrlOpener] refused to open: " + printable(url));
        return false;
    }
    const std::string prog = program();
    // The address is an argument of its own and no shell reads it, so characters such as & need no
    // quoting.
    if (!launcher().launch({prog, url})) {
        Log::error("[UrlOpener] could not start " + prog + " for " + url);
        return false;
    }
    Log::info("[UrlOpener] opened " + url);
    return true;
}

std::string UrlOpener::program() { return "xdg-open"; }

void UrlOpener::setLauncher(std::shared_ptr<IUrlLauncher> l) {
    std::lock_guard lock(launcherMutex());
    // A null pointer brings back the default launcher.
    current() = l ? std::move(l) : std::make_shared<SpawnLauncher>();
}

IUrlLauncher& UrlOpener::launcher() {
    // The lock covers the lookup only, so the launcher must stay installed while a caller uses the
    // reference.
    std::lock_guard lock(launcherMutex());
    return *current();
}

} // namespace sl
