/*
 * Checks which addresses may be opened and how they are handed to an external program. UrlOpener
 * filters an address first and then passes an argument list to its launcher; the fixture swaps in
 * a recording launcher, so the filter tests start no process. The SpawnLauncher tests go through
 * the real launcher to see what arrives at the other end.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/device/UrlOpener.h"
#include "testkit/TempDir.h"

namespace sl {
namespace {

class OpeningUrls : public ::testing::Test {
protected:
    void SetUp() override {
        recorder = std::make_shared<RecordingLauncher>();
        UrlOpener::setLauncher(recorder);
    }
    // The launcher is global, so the recorder is removed again to keep it out of later tests.
    void TearDown() override { UrlOpener::setLauncher(nullptr); }
    std::shared_ptr<RecordingLauncher> recorder;
};

TEST_F(OpeningUrls, OnlyHttpAndHttpsReachTheLauncher) {
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://www.facebook.com/sumlace.game", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG/x", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"fb://page/123", false},
        {"mailto:a@b.c", false},
        {"-https://example.org", false}, // would read as an option of the launcher
        {"https://", false},
        {"https:///path", false},
        {"https://example.org/\nrm", false},
        {"", false},
    };
    for (const auto& c : cases) {
        // The recorder is shared by the cases; clearing it makes the count below belong to this
        // address alone.
        recorder->launches.clear();
        LogCapture log;
        EXPECT_EQ(UrlOpener::open(c.url), c.opens) << c.url;
        EXPECT_EQ(recorder->launches.size(), c.opens ? 1u : 0u) << c.url;
        if (!c.opens) {
            EXPECT_TRUE(log.contains("[UrlOpener] refused to open")) << c.url;
        }
    }
}

TEST_F(OpeningUrls, AddressIsOneArgumentOfXdgOpen) {
    const std::string url = "https://example.org/?q=a b;rm -rf ~&x=$(id)|`id`>out";
    ASSERT_TRUE(UrlOpener::open(url));
    ASSERT_EQ(recorder->launches.size(), 1u);
    EXPECT_EQ(recorder->launches[0], (std::vector<std::string>{"xdg-open", url}));
}

TEST_F(OpeningUrls, LauncherFailureIsReportedAsFailure) {
    recorder->succeed = false;
    LogCapture log;
    EXPECT_FALSE(UrlOpener::open("https://example.org"));
    EXPECT_TRUE(log.contains("could not start"));
}

// The spawned program really gets the address as a single, uninterpreted argument.
TEST(SpawnLauncherTest, MetacharactersAreNotInterpreted) {
    test::TempDir dir;
    const auto script = dir / "fake-open";
    const auto out = dir / "args.txt";
    const auto canary = dir / "canary";
    {
        std::ofstream f(script);
        // The script writes its argument count and its first argument to args.txt, so an address
        // split at its spaces would show a count above 1.
        f << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << out.string() << "\"\n";
    }
    ::chmod(script.c_str(), 0755);
    // If a shell read this text, the semicolon, the $( ) or the backticks would each run touch and
    // create the canary file.
    const std::string url = "https://example.org/?a=1;touch " + canary.string() + "&b=$(touch " +
                            canary.string() + ")`touch " + canary.string() + "`";
    ASSERT_TRUE(UrlOpener::isOpenable(url));
    EXPECT_EQ(SpawnLauncher::runAndWait({script.string(), url}), 0);
    auto text = files::readText(out);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "1\n" + url + "\n");
    EXPECT_FALSE(files::exists(canary));
}

TEST(SpawnLauncherTest, MissingProgramFailsToStart) {
    // -1 means the program did not start, distinct from the 0 that the finished script returned
    // above.
    EXPECT_EQ(SpawnLauncher::runAndWait({"sumlace-no-such-program-xyz"}), -1);
    SpawnLauncher l;
    EXPECT_FALSE(l.launch({"sumlace-no-such-program-xyz", "https://example.org"}));
}

} // namespace
} // namespace sl
