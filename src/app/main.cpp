// The sumlace executable. Until the screens exist it reports its version and, headless, exits.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/core/Log.h"

int main(int argc, char** argv) {
    bool headless = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--version") {
            std::printf("sumlace %s\n", SUMLACE_VERSION);
            return 0;
        }
        if (a == "--help") {
            std::printf("usage: sumlace [--headless] [--version] [--help]\n");
            return 0;
        }
        if (a == "--headless") headless = true;
    }
    std::printf("sumlace %s%s\n", SUMLACE_VERSION, headless ? " (headless)" : "");
    sl::Log::info("[App] no screens yet; exiting");
    return 0;
}
