/*
 * Checks that SettingsStore keeps typed values across reopening, killed writers, damaged files and
 * oversized texts. Tests about persistence work on a real file in a temporary folder, while a
 * store that was never opened on a file works in memory. The crash tests fork a child that writes
 * and ends without closing the store, then the parent waits for it and reopens the same file. Log
 * captures check what the store reports about damaged files and refused texts.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"
#include "testkit/TempDir.h"

using namespace sl;

TEST(SettingsStore, TypedValuesSurviveReopen) {
    test::TempDir dir;
    const auto file = dir / "settings.db";
    {
        SettingsStore s;
        ASSERT_TRUE(s.openFile(file));
        s.setInt("level", 7);
        s.setFloat("volume", 0.5f);
        s.setString("normal", R"({"grid":[1,2]})");
        // Quotes and a statement end inside a value would break or alter an SQL statement built by
        // pasting the text in.
        s.setString("quote", "it's \"quoted\"; DROP TABLE kv; --");
    }
    SettingsStore s;
    ASSERT_TRUE(s.openFile(file));
    EXPECT_EQ(s.getInt("level", 0), 7);
    EXPECT_FLOAT_EQ(s.getFloat("volume", 0), 0.5f);
    EXPECT_EQ(s.getString("normal", ""), R"({"grid":[1,2]})");
    EXPECT_EQ(s.getString("quote", ""), "it's \"quoted\"; DROP TABLE kv; --");
    EXPECT_TRUE(s.hasKey("level"));
    EXPECT_FALSE(s.hasKey("absent"));
}

TEST(SettingsStore, WrongTypeReadsDefault) {
    // Nothing is opened here, so the store works in memory only.
    SettingsStore s;
    // The text "12" is not converted: reading it as an int gives the default -1. Setting an int on
    // the same key then replaces the text, and reading it as a string gives the default "d".
    s.setString("k", "12");
    EXPECT_EQ(s.getInt("k", -1), -1);
    s.setInt("k", 3);
    EXPECT_EQ(s.getString("k", "d"), "d");
    EXPECT_EQ(s.getInt("k", -1), 3);
}

TEST(SettingsStore, DeleteKeyAndDeleteAll) {
    SettingsStore s;
    s.setInt("a", 1);
    s.setInt("b", 2);
    s.deleteKey("a");
    EXPECT_FALSE(s.hasKey("a"));
    EXPECT_TRUE(s.hasKey("b"));
    s.deleteAll();
    EXPECT_FALSE(s.hasKey("b"));
}

TEST(SettingsStore, KilledProcessKeepsWhatWasSet) {
    test::TempDir dir;
    const auto file = dir / "settings.db";
    // The child must leave through _exit on each path; returning would run the rest of the test
    // program a second time.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        SettingsStore s;
        // The code 3 separates a failed open from a normal end, and the exit status check in the
        // parent then stops the test.
        if (!s.openFile(file)) _exit(3);
        s.setInt("streak", 5);
        s.setString("normal", "{}");
        _exit(0); // no close, no checkpoint: as if the process were killed
    }
    int status = 0;
    // Waits until the child is gone, so the file is reopened only after its writer has ended.
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    SettingsStore s;
    ASSERT_TRUE(s.openFile(file));
    EXPECT_EQ(s.getInt("streak", 0), 5);
    EXPECT_EQ(s.getString("normal", ""), "{}");
}

TEST(SettingsStore, CorruptFileIsSetAsideAndAFreshStoreStarts) {
    test::TempDir dir;
    const auto file = dir / "settings.db";
    {
        std::ofstream out(file, std::ios::binary);
        out << "this is not a database, just some bytes that a crash left behind" << std::string(5000, 'x');
    }
    LogCapture log;
    SettingsStore s;
    // Opening still succeeds, because a new store takes the place of the damaged file.
    ASSERT_TRUE(s.openFile(file));
    EXPECT_TRUE(log.contains("[SettingsStore]"));
    s.setInt("fresh", 1);
    EXPECT_EQ(s.getInt("fresh", 0), 1);
    bool kept = false;
    // Matches only the start of the name, since what follows "corrupt-" is not fixed by this test.
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        if (e.path().filename().string().find("settings.db.corrupt-") == 0) kept = true;
    EXPECT_TRUE(kept) << "the damaged file must be kept for inspection";
}

// SIGKILL lands while the board's save is being written, again and again: every reopening finds a
// sound database holding a whole save, the last one or the one before, and never sets it aside.
TEST(SettingsStore, KillMidWriteNeverCorruptsTheFile) {
    test::TempDir dir;
    const auto file = dir / "settings.db";
    // Makes every save about 40 kB, so that writing takes long enough for the kill to land in the
    // middle of one.
    const std::string pad(40000, 'p');
    // Below any count a child can write, so the first round passes the comparison.
    int lastSeen = -1;
    for (int round = 0; round < 8; ++round) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            SettingsStore s;
            if (!s.openFile(file)) _exit(3);
            // Has no end condition, so only the signal stops the child. Counting goes on from the
            // stored number: if a round left normal_time at 41, the next child starts with 42.
            for (int v = s.getInt("normal_time", 0) + 1;; ++v) {
                s.setString("normal", "{\"v\":" + std::to_string(v) + ",\"pad\":\"" + pad + "\"}");
                // Written after the save, so a kill between the two calls can leave v at 42 with
                // the time at 41. The parent accepts that gap of one, but not a time ahead of its
                // save.
                s.setInt("normal_time", v);
            }
        }
        // The delay grows from 10 ms in round 0 to 45 ms in round 7, so the kill strikes at
        // different points of opening and writing.
        usleep(static_cast<useconds_t>(10000 + round * 5000));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer was killed, not ended";

        LogCapture log;
        SettingsStore s;
        ASSERT_TRUE(s.openFile(file));
        if (!s.hasKey("normal")) {
            // Killed before its first write: at most the empty file it had just made is reported.
            EXPECT_FALSE(s.hasKey("normal_time"));
            EXPECT_FALSE(log.contains("corrupt")) << log.text();
            continue;
        }
        EXPECT_FALSE(log.contains("[SettingsStore]")) << log.text();
        const auto save = json::parse(s.getString("normal", ""));
        // A truncated save would fail to parse or come back with a shorter pad.
        ASSERT_TRUE(save && json::getString(*save, "pad") == pad) << "a whole save";
        const int v = json::getInt(*save, "v");
        const int time = s.getInt("normal_time", -1);
        EXPECT_TRUE(time == v || time + 1 == v) << "the save and its time differ by at most the write in flight: " << v
                                                << " " << time;
        EXPECT_GE(time, lastSeen) << "what was committed stays";
        lastSeen = time;
    }
    // Looks for set-aside files over all rounds, in case one was made without showing in a log.
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos) << e.path();
}

// A damaged file that cannot be moved aside (immutable for root, else in a read-only folder) is
// reported as such, left in place, and the store runs in memory.
TEST(SettingsStore, DamagedFileThatCannotBeMovedIsSaidSoAndLeft) {
    test::TempDir dir;
    const auto folder = dir / "data";
    std::filesystem::create_directories(folder);
    const auto file = folder / "settings.db";
    const std::string junk = "not a database" + std::string(5000, '\x07');
    {
        std::ofstream out(file, std::ios::binary);
        out << junk;
    }
    // Root ignores permission bits, so for root the file itself is made immutable. For other users
    // it is enough to take the write permission from the folder, since renaming an entry changes
    // the folder.
    auto lock = [&](bool on) {
        if (geteuid() != 0) {
            std::filesystem::permissions(folder, on ? std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec
                                                    : std::filesystem::perms::owner_all);
            return true;
        }
        const int fd = ::open(file.c_str(), O_RDONLY);
        int flags = 0;
        bool ok = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        // Changes one bit of the flags just read, so the file's other attributes survive both
        // locking and unlocking.
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        // The && skips the write if opening or reading the flags failed, and the result is then
        // false.
        ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        if (fd >= 0) ::close(fd);
        return ok;
    };
    // Some file systems do not support the immutable flag; the test is skipped there because its
    // condition cannot be set up.
    if (!lock(true)) GTEST_SKIP() << "cannot lock a file here";
    LogCapture log;
    SettingsStore s;
    // False means that the file is not in use; the store itself still takes values, as checked
    // below. An EXPECT lets the test run on to the unlock even when it fails.
    EXPECT_FALSE(s.openFile(file));
    // Unlocks before anything else, so that the temporary folder can be deleted at the end.
    lock(false);
    EXPECT_EQ(log.count("is not a readable settings database and cannot be moved aside"), 1) << log.text();
    EXPECT_FALSE(log.contains("moved it to")) << "no claim of a move that did not happen";
    s.setInt("fresh", 1);
    EXPECT_EQ(s.getInt("fresh", 0), 1) << "the run goes on in memory";
    std::ifstream in(file, std::ios::binary);
    // Compares the whole file, so even a partial overwrite by the store would show.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), junk);
}

// A stored text past the limit of its kind is refused before it is read: the caller gets its
// default and one log line naming the size; within a larger limit the same text reads whole.
TEST(SettingsStore, ATextOverItsLimitIsRefusedUnread) {
    test::TempDir dir;
    SettingsStore s;
    ASSERT_TRUE(s.openFile(dir / "settings.db"));
    // One byte over the default limit, the smallest size that has to be refused.
    const std::string big(SettingsStore::kMaxTextBytes + 1, 'x');
    s.setString("big", big);
    s.setString("small", "abc");
    s.setInt("number", 5);
    {
        LogCapture log;
        EXPECT_EQ(s.getString("big", "def"), "def");
        // The exact text with both sizes must appear once, so a second report of the same read
        // would fail here.
        EXPECT_EQ(log.count("\"big\" holds " + std::to_string(big.size()) + " bytes, over its limit of " +
                            std::to_string(SettingsStore::kMaxTextBytes) + "; its default is used"),
                  1)
            << log.text();
        // The third argument is the limit for this read. The three bytes of "abc" pass a limit of
        // 3, while a limit of 2 gives the default.
        EXPECT_EQ(s.getString("small", "def", 3), "abc") << "a text exactly at its limit is read";
        EXPECT_EQ(s.getString("small", "def", 2), "def");
    }
    // A limit given by the caller replaces the default one, and the refusal above left the stored
    // text untouched.
    EXPECT_EQ(s.getString("big", "", big.size()), big);
    EXPECT_EQ(s.textSize("big"), big.size());
    EXPECT_EQ(s.textSize("small"), 3u);
    // A number and a missing key both give no size, so an empty result does not tell whether the
    // key exists.
    EXPECT_EQ(s.textSize("number"), std::nullopt);
    EXPECT_EQ(s.textSize("missing"), std::nullopt);
    EXPECT_EQ(s.getInt("number", 0), 5);
}
