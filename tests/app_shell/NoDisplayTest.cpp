// The executable started for a window where there is no display must say so and stop, instead
// of playing in a window nobody can see.
#include <gtest/gtest.h>

#include <string>

#include "testkit/RunCommand.h"
#include "testkit/TempDir.h"

namespace {

using sl::test::CommandRun;
using sl::test::runCommand;

CommandRun runGame(const std::string& env, const std::string& args) {
    sl::test::TempDir data;
    return runCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + env +
                      " SDL_AUDIODRIVER=dummy timeout 60 '" SUMLACE_BINARY_DIR "/sumlace' --data-dir '" +
                      data.path().string() + "' " + args + " 2>&1");
}

TEST(NoDisplay, AWindowWithoutADisplaySaysSoAndStops) {
    const CommandRun r = runGame("", "--frames 5");
    EXPECT_NE(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("no display: set DISPLAY, or use --headless"), std::string::npos) << r.out;
}

TEST(NoDisplay, HeadlessAndAnAskedForDriverStillRun) {
    const CommandRun headless = runGame("", "--headless --frames 2 --skip-tutorial");
    EXPECT_EQ(headless.status, 0) << headless.out;
    const CommandRun dummy = runGame("SDL_VIDEODRIVER=dummy", "--frames 2 --skip-tutorial");
    EXPECT_EQ(dummy.status, 0) << dummy.out;
    EXPECT_EQ(dummy.out.find("no display"), std::string::npos) << dummy.out;
}

} // namespace
