/*
 * Exercises a notification service that keeps its schedule in a JSON file, and its in-memory
 * counterpart. The file tests share one pattern: write or schedule through one service, then build
 * another on the same path, so that what the second reports can only come from disk. A fresh
 * temporary directory per test keeps the files apart. LogCapture has to exist before the call
 * whose message is checked.
 */
#include <gtest/gtest.h>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/device/Notifications.h"
#include "testkit/TempDir.h"

namespace sl {
namespace {

TEST(FileNotifications, ScheduledOnesSurviveARestartAndCancelAllEmptiesTheFile) {
    test::TempDir dir;
    const auto file = dir / "notifications.json";
    int firstId = 0;
    {
        FileNotificationService s(file);
        s.registerChannel({"AndroidChannel", "Reminders", ""});
        firstId = s.schedule("AndroidChannel", "Sumlace", "Come back!", 86400000);
        s.schedule("AndroidChannel", "Sumlace", "Puzzle waiting", 2 * 86400000);
    }
    // The first service is gone by now, so its two entries, the registered channel and the id
    // counter must come from the file.
    FileNotificationService again(file);
    auto p = again.pending();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].title, "Sumlace");
    EXPECT_EQ(p[0].text, "Come back!");
    EXPECT_EQ(p[0].fireTimeMs, 86400000);
    EXPECT_EQ(p[1].channel, "AndroidChannel");
    ASSERT_EQ(again.channels().size(), 1u);
    int next = again.schedule("AndroidChannel", "t", "x", 0);
    EXPECT_GT(next, p[1].id) << "ids keep counting across restarts";
    EXPECT_NE(next, firstId);
    {
        LogCapture log;
        again.listInLog();
        EXPECT_TRUE(log.contains("Puzzle waiting"));
    }
    again.cancelAll();
    EXPECT_TRUE(FileNotificationService(file).pending().empty());
}

TEST(FileNotifications, CorruptFileIsSetAsideNotLost) {
    test::TempDir dir;
    const auto file = dir / "notifications.json";
    ASSERT_TRUE(files::writeAtomic(file, "{ not json"));
    LogCapture log;
    FileNotificationService s(file);
    EXPECT_TRUE(s.pending().empty());
    EXPECT_TRUE(log.contains("is not a notification record"));
    auto aside = files::readText(dir / "notifications.json.bad");
    ASSERT_TRUE(aside);
    EXPECT_EQ(*aside, "{ not json");
    // The original path is still usable after the bad content was set aside: one new entry is
    // saved and read back.
    s.schedule("AndroidChannel", "a", "b", 5);
    EXPECT_EQ(FileNotificationService(file).pending().size(), 1u);
}

// The last id of int's range in the file made the next id overflow; scheduling there wraps too.
TEST(FileNotifications, IdsAtTheEndOfTheRangeStartOverAtOne) {
    test::TempDir dir;
    const auto file = dir / "notifications.json";
    // Id 2147483647 is taken and one more does not fit a 32-bit int, so counting restarts at 1 and
    // goes on with 2.
    ASSERT_TRUE(files::writeAtomic(file, R"({"nextId": 2147483646, "notifications": [{"id": 2147483647, "title": "last"}]})"));
    FileNotificationService s(file);
    ASSERT_EQ(s.pending().size(), 1u);
    EXPECT_EQ(s.schedule("c", "a", "b", 5), 1);
    EXPECT_EQ(s.schedule("c", "a", "b", 5), 2);
    EXPECT_EQ(FileNotificationService(file).pending().size(), 3u);
    ASSERT_TRUE(files::writeAtomic(file, R"({"nextId": 2147483647, "notifications": []})"));
    FileNotificationService last(file);
    // Here nextId itself is still free, so the largest id is handed out once before the count
    // wraps to 1.
    EXPECT_EQ(last.schedule("c", "a", "b", 5), 2147483647);
    EXPECT_EQ(last.schedule("c", "a", "b", 5), 1);
}

TEST(FileNotifications, UnregisteredChannelIsKeptWithAWarning) {
    MemoryNotificationService s;
    LogCapture log;
    s.schedule("Other", "a", "b", 0);
    EXPECT_EQ(s.pending().size(), 1u);
    EXPECT_TRUE(log.contains("channel Other is not registered"));
}

} // namespace
} // namespace sl
