#include <gtest/gtest.h>

#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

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
    SettingsStore s;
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
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        SettingsStore s;
        if (!s.openFile(file)) _exit(3);
        s.setInt("streak", 5);
        s.setString("normal", "{}");
        _exit(0); // no close, no checkpoint: as if the process were killed
    }
    int status = 0;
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
    ASSERT_TRUE(s.openFile(file));
    EXPECT_TRUE(log.contains("[SettingsStore]"));
    s.setInt("fresh", 1);
    EXPECT_EQ(s.getInt("fresh", 0), 1);
    bool kept = false;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        if (e.path().filename().string().find("settings.db.corrupt-") == 0) kept = true;
    EXPECT_TRUE(kept) << "the damaged file must be kept for inspection";
}
