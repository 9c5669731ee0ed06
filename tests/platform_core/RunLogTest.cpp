// The run's log: a quiet terminal, the whole log in the data folder, the last runs kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Files.h"
#include "platform/core/RunLog.h"
#include "testkit/TempDir.h"

using namespace sl;
namespace fs = std::filesystem;

namespace {

// Collects what would be shown on the terminal. The sink holds a pointer to this object, so
// declare it before the RunLog that uses it, which then ends first.
struct Terminal {
    std::vector<std::string> lines;
    Log::Sink sink() {
        // Copies the text, because a string_view does not keep its characters alive.
        return [this](LogLevel, std::string_view m) { lines.emplace_back(m); };
    }
};

// An unreadable file gives a text that a failed check can print.
std::string fileText(const fs::path& p) { return files::readText(p).value_or("<missing>"); }

// One run of the game that logs `line` at info level.
void run(const fs::path& folder, const std::string& line) {
    Terminal t;
    RunLog log(false, t.sink());
    // In a helper, ASSERT leaves only the helper: the calling test is marked failed but goes on.
    ASSERT_TRUE(log.keepIn(folder));
    Log::info(line);
}

class RunLogTest : public ::testing::Test {
protected:
    // The filter is global, so it is set before and after each test to keep a changed level from
    // spreading.
    void SetUp() override { Log::setFilter(LogLevel::Info); }
    void TearDown() override { Log::setFilter(LogLevel::Info); }
    sl::test::TempDir dir;
};

TEST_F(RunLogTest, TheTerminalShowsWarningsAndErrorsAndTheFileEveryLine) {
    Terminal t;
    {
        // The inner block ends the run, so the log is closed before its file is read.
        RunLog log(false, t.sink());
        Log::info("[App] before the folder");
        // Lines logged before the folder is known are held and must still reach the file.
        ASSERT_TRUE(log.keepIn(dir.path()));
        Log::info("rootScale = 1");
        Log::warning("[App] a warning");
        Log::error("[App] an error");
    }
    EXPECT_EQ(t.lines, (std::vector<std::string>{"[App] a warning", "[App] an error"}));
    const std::string text = fileText(dir.path() / "sumlace.log");
    // In the file each line has its level's letter in front, which the terminal lines lack.
    for (const char* line : {"I [App] before the folder", "I rootScale = 1", "W [App] a warning", "E [App] an error"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
}

TEST_F(RunLogTest, VerboseShowsEveryLineOnTheTerminal) {
    Terminal t;
    {
        RunLog log(true, t.sink());
        Log::info("centerHeight = 2");
    }
    EXPECT_EQ(t.lines, (std::vector<std::string>{"centerHeight = 2"}));
}

TEST_F(RunLogTest, TheLastRunsAreKeptAndTheOldestGoes) {
    // Each run moves the older logs up by one number. After five, run 5 is in sumlace.log, run 4
    // in .1, run 3 in .2 and run 2 in .3, while run 1 is gone.
    for (int i = 1; i <= 5; ++i) run(dir.path(), "run " + std::to_string(i));
    EXPECT_NE(fileText(dir.path() / "sumlace.log").find("run 5"), std::string::npos);
    EXPECT_NE(fileText(dir.path() / "sumlace.1.log").find("run 4"), std::string::npos);
    EXPECT_NE(fileText(dir.path() / "sumlace.3.log").find("run 2"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir.path() / "sumlace.4.log"));
    // A run starts an empty file and does not append to the last one.
    EXPECT_EQ(fileText(dir.path() / "sumlace.log").find("run 4"), std::string::npos);
}

TEST_F(RunLogTest, ARunsLogStopsAtItsSizeLimitSayingSo) {
    {
        RunLog log(false, {}, 1000);
        ASSERT_TRUE(log.keepIn(dir.path()));
        // 200 lines of more than 30 characters come to over 6000 bytes, far past the limit of
        // 1000.
        for (int i = 0; i < 200; ++i) Log::info("a line of the log that repeats " + std::to_string(i));
    }
    const std::string text = fileText(dir.path() / "sumlace.log");
    // The extra 100 bytes leave room for the closing note about the limit.
    EXPECT_LE(text.size(), 1000u + 100u);
    EXPECT_NE(text.find("size limit"), std::string::npos);
    EXPECT_EQ(text.find("repeats 199"), std::string::npos);
}

TEST_F(RunLogTest, ALinkAtALogsNameIsNeverWrittenThrough) {
    const fs::path target = dir.path() / "elsewhere.txt";
    ASSERT_TRUE(files::writeAtomic(target, "keep me"));
    fs::create_symlink(target, dir.path() / "sumlace.log");
    // One link takes the current log's name and one a numbered name, so both opening and shifting
    // meet a link over the two runs.
    fs::create_symlink(target, dir.path() / "sumlace.2.log");
    run(dir.path(), "after the links");
    run(dir.path(), "and again");
    EXPECT_EQ(fileText(target), "keep me");
    EXPECT_FALSE(files::isLink(dir.path() / "sumlace.log"));
    EXPECT_NE(fileText(dir.path() / "sumlace.log").find("and again"), std::string::npos);
}

TEST_F(RunLogTest, AFolderThatCannotTakeTheLogIsSaidAndTheTerminalGoesOn) {
    // A folder under the log's own name cannot be opened as a file, which makes keepIn fail.
    fs::create_directories(dir.path() / "sumlace.log");
    Terminal t;
    RunLog log(false, t.sink());
    std::string why;
    EXPECT_FALSE(log.keepIn(dir.path(), &why));
    EXPECT_NE(why.find("sumlace.log"), std::string::npos);
    // The failure concerns only the file: the terminal sink stays in use.
    Log::error("still shown");
    EXPECT_EQ(t.lines, (std::vector<std::string>{"still shown"}));
}

} // namespace
