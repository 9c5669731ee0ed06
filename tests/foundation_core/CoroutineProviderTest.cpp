/*
 * Checks that CoroutineProvider keeps at most one running routine per name and forgets names when
 * they are stopped or reported finished. Tests start small routines, drive them with frame() or
 * frames(), and look at both the returned handle and the provider's own list. The two can differ:
 * a handle may still be running after its name is forgotten.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/core/CoroutineProvider.h"
#include "platform_anim/AnimFrame.h"

using namespace sl;

namespace {

class CoroutineProviderTest : public sl::test::AnimFrameTest {
protected:
    // ticker routines refer to a log that is local to the test body, so the provider must go
    // before another frame could resume them.
    ~CoroutineProviderTest() override { CoroutineProvider::DestroySelf(); }
};

// The name is taken by value so that it lives in the coroutine itself; the log is a reference and
// must outlive the routine.
Routine ticker(std::vector<std::string>& log, std::string name) {
    for (;;) {
        log.push_back(name);
        co_await nextFrame();
    }
}

// The routine reports its own end. Without that call this test could not expect the name to be
// forgotten.
Routine download(CoroutineProvider& provider, std::string name, bool& done) {
    co_await wait(0.2f);
    done = true;
    provider.OnCoroutineFinish(name);
}

} // namespace

TEST_F(CoroutineProviderTest, SameNameTwiceLeavesOnlyTheSecondRunning) {
    std::vector<std::string> log;
    auto& p = *CoroutineProvider::Instance();
    auto first = p.StartCoroutine("Version/project.version", ticker(log, "first"));
    auto second = p.StartCoroutine("Version/project.version", ticker(log, "second"));
    EXPECT_FALSE(first.running());
    EXPECT_TRUE(second.running());
    // Drops entries written while starting, so that two frames must give exactly two entries, both
    // from the second routine.
    log.clear();
    frames(2, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"second", "second"}));
    EXPECT_EQ(p.count(), 1u);
}

TEST_F(CoroutineProviderTest, StopForgetsTheNameAndUnknownNamesDoNothing) {
    std::vector<std::string> log;
    auto& p = *CoroutineProvider::Instance();
    auto a = p.StartCoroutine("a", ticker(log, "a"));
    auto b = p.StartCoroutine("b", ticker(log, "b"));
    p.StopCoroutine("a");
    p.StopCoroutine("nobody");
    EXPECT_FALSE(a.running());
    EXPECT_TRUE(b.running());
    EXPECT_FALSE(p.isRunning("a"));
    EXPECT_TRUE(p.isRunning("b"));
}

TEST_F(CoroutineProviderTest, FinishForgetsTheNameWithoutStoppingAndLaterStopsLeaveTheNewOne) {
    auto& p = *CoroutineProvider::Instance();
    bool done = false;
    p.StartCoroutine("file", download(p, "file", done));
    EXPECT_TRUE(p.isRunning("file"));
    // Two steps of 0.1 s reach the 0.2 s wait.
    frames(2, 0.1f);
    EXPECT_TRUE(done);
    EXPECT_EQ(p.count(), 0u);

    // OnCoroutineFinish only forgets: the routine itself goes on.
    std::vector<std::string> log;
    auto h = p.StartCoroutine("tick", ticker(log, "tick"));
    p.OnCoroutineFinish("tick");
    // The name is already forgotten, so this stop finds nothing and the routine keeps running.
    p.StopCoroutine("tick");
    EXPECT_TRUE(h.running());
}

TEST_F(CoroutineProviderTest, RoutinesSurviveASceneLoadAndStopWithTheProvider) {
    std::vector<std::string> log;
    auto& p = *CoroutineProvider::Instance();
    auto h = p.StartCoroutine("t", ticker(log, "t"));
    scene->load();
    frame(0.1f);
    EXPECT_TRUE(h.running());
    CoroutineProvider::DestroySelf();
    frame(0.1f);
    EXPECT_FALSE(h.running());
}
