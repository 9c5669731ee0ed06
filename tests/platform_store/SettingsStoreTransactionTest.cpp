// Writes grouped in one transaction land together: a process killed after any one of them
// keeps all or none, nested groups join the outer one, and a group that throws keeps nothing.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"
#include "testkit/TempDir.h"

using namespace sl;

namespace {

// Runs body in a child on a store over file; the child's end: its signal, or 128 + exit code.
template <class F> int inChild(const std::filesystem::path& file, F body) {
    // fork gives the child a copy of the whole test process, so a SIGKILL ends the copy alone and
    // the parent goes on to read the file as a later run would.
    pid_t pid = fork();
    if (pid == 0) {
        SettingsStore s;
        if (!s.openFile(file)) _exit(3);
        body(s);
        // _exit runs neither the destructor of s nor the exit handlers of the copied test program,
        // so even a child that ends normally leaves without closing the store.
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // The 128 keeps exit codes apart from signal numbers: an exit code of 0 gives 128, a failed
    // open gives 131, and a kill gives SIGKILL itself.
    return WIFSIGNALED(status) ? WTERMSIG(status) : 128 + WEXITSTATUS(status);
}

} // namespace

TEST(SettingsStoreTransaction, AKillAfterAnyOfItsWritesKeepsAllOrNone) {
    // The group makes three writes and its commit is the fourth.
    for (int killAt = 1; killAt <= 5; ++killAt) {
        SCOPED_TRACE(killAt);
        test::TempDir dir;
        const auto file = dir / "settings.db";
        const int end = inChild(file, [&](SettingsStore& s) {
            s.setInt("normal", 1);
            // Armed after "normal" is set, so that write is not counted. From here level is 1,
            // record 2, the removal 3 and the commit 4; a killAt of 5 is never reached and the
            // child ends with 128.
            s.killAfterWrite(killAt);
            s.transaction([&] {
                s.setInt("level", 2);
                s.setString("record", "won");
                s.deleteKey("normal");
            });
        });
        EXPECT_EQ(end, killAt <= 4 ? SIGKILL : 128) << "killed right after write " << killAt;
        SettingsStore s;
        ASSERT_TRUE(s.openFile(file));
        // Dying right after write 4 is dying after the commit, so the whole group must be there;
        // at 3 every change was made and none may show.
        const bool all = killAt >= 4;
        EXPECT_EQ(s.hasKey("normal"), !all);
        EXPECT_EQ(s.getInt("level", 0), all ? 2 : 0);
        EXPECT_EQ(s.getString("record", ""), all ? "won" : "");
    }
}

TEST(SettingsStoreTransaction, ANestedGroupJoinsTheOuterOne) {
    test::TempDir dir;
    const auto file = dir / "settings.db";
    SettingsStore s;
    ASSERT_TRUE(s.openFile(file));
    // Only the difference is compared later, so whatever the open itself counted does not matter.
    // A commit by the inner group would make it 5.
    const int64_t before = s.writes();
    LogCapture log;
    s.transaction([&] {
        s.setInt("a", 1);
        s.transaction([&] { s.setInt("b", 2); });
        EXPECT_TRUE(s.inTransaction()) << "the inner end commits nothing";
        s.setInt("c", 3);
    });
    EXPECT_FALSE(s.inTransaction());
    EXPECT_EQ(s.writes() - before, 4) << "three sets and one commit";
    EXPECT_EQ(log.count("[SettingsStore]"), 0) << "the inner group begins nothing of its own:\n" << log.text();

    // Killed after the inner group's write: the outer group was never committed.
    const int end = inChild(file, [](SettingsStore& c) {
        // x is write 1 and y is write 2, so z is never set. The child must work through c alone: s
        // came along in the fork, and an SQLite connection must not be used on the far side of
        // one.
        c.killAfterWrite(2);
        c.transaction([&] {
            c.setInt("x", 1);
            c.transaction([&] { c.setInt("y", 1); });
            c.setInt("z", 1);
        });
    });
    EXPECT_EQ(end, SIGKILL);
    SettingsStore r;
    ASSERT_TRUE(r.openFile(file));
    EXPECT_EQ(r.getInt("c", 0), 3);
    EXPECT_FALSE(r.hasKey("x"));
    EXPECT_FALSE(r.hasKey("y"));
}

TEST(SettingsStoreTransaction, AGroupThatThrowsKeepsNothingAndTheStoreGoesOn) {
    // No file is opened, so the undoing must work for a store that has none.
    SettingsStore s;
    s.setInt("kept", 1);
    EXPECT_THROW(s.transaction([&] {
        s.setInt("kept", 2);
        // This group ends normally before the throw, yet its write must go too, because it belongs
        // to the outer group.
        s.transaction([&] { s.setInt("lost", 1); });
        throw std::runtime_error("broken invariant");
    }),
                 std::runtime_error);
    EXPECT_FALSE(s.inTransaction());
    EXPECT_EQ(s.getInt("kept", 0), 1);
    EXPECT_FALSE(s.hasKey("lost"));
    // A group left half open by the throw would show here, where a new one has to begin and
    // commit.
    s.transaction([&] { s.setInt("after", 1); });
    EXPECT_EQ(s.getInt("after", 0), 1);
}

TEST(SettingsStoreTransaction, TheEnvironmentArmsTheKillFromTheOpen) {
    test::TempDir dir;
    const auto file = dir / "settings.db";
    const int end = inChild(file, [](SettingsStore&) {});
    ASSERT_EQ(end, 128);
    // Forked by hand because inChild opens the store before it runs its body, while the variable
    // must be set before the open. Setting it in the child leaves the parent's environment as it
    // was.
    pid_t pid = fork();
    if (pid == 0) {
        setenv("SUMLACE_KILL_AFTER_WRITE", "2", 1);
        SettingsStore s;
        if (!s.openFile(file)) _exit(3);
        // Outside a transaction each set lands by itself: k0 is write 1, k1 is write 2, and the
        // child dies before k2.
        for (int i = 0; i < 5; ++i) s.setInt("k" + std::to_string(i), i);
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    SettingsStore s;
    ASSERT_TRUE(s.openFile(file));
    EXPECT_TRUE(s.hasKey("k1"));
    EXPECT_FALSE(s.hasKey("k2"));
}
