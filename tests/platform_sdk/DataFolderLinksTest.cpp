// A symbolic link planted in the data folder in place of a file the game writes (the analytics
// log, the consent answer, the reminders, any atomic write) is refused with a log line: the
// file it points at is never written, and the game goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/sdk/SdkServices.h"
#include "testkit/TempDir.h"

using namespace sl;
namespace fs = std::filesystem;

namespace {

// A file that cannot be read gives an empty string, so a victim that vanished fails the comparison
// with its old text.
std::string bytesOf(const fs::path& p) { return files::readText(p).value_or(""); }

// Puts a victim file in a fresh folder and a link to it under the given name. dir must be declared
// before victim, whose initialiser uses it.
struct Planted {
    test::TempDir dir;
    fs::path victim = dir / "victim.txt";
    explicit Planted(const std::string& name) {
        std::ofstream(victim) << "keep me";
        fs::create_symlink(victim, dir / name);
    }
};

} // namespace

TEST(DataFolderLinks, AnAtomicWriteOverALinkIsRefused) {
    Planted p("notifications.json");
    LogCapture log;
    EXPECT_FALSE(files::writeAtomic(p.dir / "notifications.json", "[]"));
    EXPECT_EQ(bytesOf(p.victim), "keep me");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(p.dir / "notifications.json"))) << "the link itself is left";
    EXPECT_EQ(log.count("is a symbolic link; it is not written through"), 1) << log.text();
    // The two entries are the victim and the link; a third would be a leftover temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(p.dir.path()), fs::directory_iterator{}), 2) << "no temporary left";
}

TEST(DataFolderLinks, ALinkAtTheTemporaryNameIsRemovedNotFollowed) {
    test::TempDir dir;
    const fs::path victim = dir / "victim.txt", file = dir / "consent.json";
    std::ofstream(victim) << "keep me";
    fs::path tmp = file;
    // Must match the name writeAtomic gives its temporary file, the target plus .tmp and the
    // process id. If that scheme changes, the link is no longer in the way and the test proves
    // nothing.
    tmp += ".tmp" + std::to_string(::getpid());
    fs::create_symlink(victim, tmp);
    EXPECT_TRUE(files::writeAtomic(file, "{}"));
    EXPECT_EQ(bytesOf(victim), "keep me");
    EXPECT_EQ(bytesOf(file), "{}");
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(file)));
}

TEST(DataFolderLinks, AnAppendThroughALinkIsRefused) {
    Planted p("analytics.jsonl");
    EXPECT_EQ(files::append(p.dir / "analytics.jsonl", "x\n"), files::AppendResult::Link);
    EXPECT_EQ(bytesOf(p.victim), "keep me");
    // Plain files show the normal case: the first append creates the file and the second adds to
    // its end.
    EXPECT_EQ(files::append(p.dir / "fresh.jsonl", "a\n"), files::AppendResult::Ok);
    EXPECT_EQ(files::append(p.dir / "fresh.jsonl", "b\n"), files::AppendResult::Ok);
    EXPECT_EQ(bytesOf(p.dir / "fresh.jsonl"), "a\nb\n");
}

TEST(DataFolderLinks, AnalyticsSaysItOnceAndKeepsItsEventsInMemory) {
    Planted p("analytics.jsonl");
    LogCapture log;
    DesktopAnalyticsSdk sdk(p.dir / "analytics.jsonl");
    sdk.logEvent("level_enter", {});
    sdk.logEvent("level_complete", {});
    EXPECT_EQ(bytesOf(p.victim), "keep me");
    // Two events were refused, but only one line may be logged.
    EXPECT_EQ(log.count("[Analytics]"), 1) << log.text();
    EXPECT_TRUE(log.contains("is a symbolic link")) << log.text();
    // Leaves no queued callback and no registered service to the next test.
    MainThread::drain();
    SdkServices::reset();
}

TEST(DataFolderLinks, TheConsentAnswerIsNotWrittenThroughALink) {
    Planted p("consent.json");
    LogCapture log;
    auto consent = std::make_shared<DesktopConsentSdk>(p.dir / "consent.json");
    consent->requestInfoUpdate({}, [](std::optional<ConsentFormError>) {});
    // No presenter is set, so the form counts as accepted and there is an answer to store, which
    // leads to the refused write.
    consent->loadAndShowFormIfRequired([](std::optional<ConsentFormError>) {});
    MainThread::drain();
    EXPECT_EQ(bytesOf(p.victim), "keep me");
    EXPECT_EQ(log.count("is a symbolic link; it is not written through"), 1) << log.text();
    EXPECT_TRUE(consent->canRequestAds()) << "the answer holds for this run";
    SdkServices::reset();
}
