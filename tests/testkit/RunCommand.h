#pragma once
// Runs a shell command line (the tests' own, never outside input) and collects what it printed.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace sl::test {

struct CommandRun {
    int status = -1; // the exit status, or -1 when it did not exit normally
    std::string out; // stdout, and stderr where the command line joins it
};

inline CommandRun runCommand(const std::string& commandLine) {
    CommandRun r;
    FILE* p = ::popen(commandLine.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
    const int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

} // namespace sl::test
