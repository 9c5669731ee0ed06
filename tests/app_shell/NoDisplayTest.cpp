// The executable started for a window where there is no display must say so and stop, instead
// of playing in a window nobody can see.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "testkit/TempDir.h"

namespace {

struct GameRun {
    int status = -1;
    std::string out;
};

GameRun runGame(const std::string& env, const std::string& args) {
    sl::test::TempDir data;
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + env +
                            " SDL_AUDIODRIVER=dummy timeout 60 '" SUMLACE_BINARY_DIR "/sumlace' --data-dir '" +
                            data.path().string() + "' " + args + " 2>&1";
    GameRun r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
    const int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

TEST(NoDisplay, AWindowWithoutADisplaySaysSoAndStops) {
    const GameRun r = runGame("", "--frames 5");
    EXPECT_NE(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("no display: set DISPLAY, or use --headless"), std::string::npos) << r.out;
}

TEST(NoDisplay, HeadlessAndAnAskedForDriverStillRun) {
    const GameRun headless = runGame("", "--headless --frames 2 --skip-tutorial");
    EXPECT_EQ(headless.status, 0) << headless.out;
    const GameRun dummy = runGame("SDL_VIDEODRIVER=dummy", "--frames 2 --skip-tutorial");
    EXPECT_EQ(dummy.status, 0) << dummy.out;
    EXPECT_EQ(dummy.out.find("no display"), std::string::npos) << dummy.out;
}

} // namespace
