/*
 * Covers the small core helpers: calendar arithmetic, text formatting, lenient JSON reads, file
 * paths and writes, UTF conversion, the main-thread queue and log filtering. The tests stand apart
 * from each other, but the clock, the queue and the log are reached through static calls. Tests
 * that touch these install a scoped object or empty the queue first.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Utf.h"
#include "testkit/TempDir.h"

using namespace sl;

TEST(Clock, CivilDaysRoundTripAcrossEras) {
    // Days count from 1970-01-01, and weekdays run from 0 for Sunday: that first day was a
    // Thursday, so it has 4.
    struct Case { int y, m, d; int64_t days; int weekday; };
    // The dates include one before the epoch, a leap day in 2000, and 1 March 1900, a century year
    // without a leap day.
    const Case cases[] = {
        {1970, 1, 1, 0, 4}, {1969, 12, 31, -1, 3}, {2000, 2, 29, 11016, 2}, {2026, 12, 26, 20813, 6},
        {1900, 3, 1, -25508, 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Clock::daysFromCivil(c.y, c.m, c.d), c.days) << c.y << "-" << c.m << "-" << c.d;
        CivilTime t = Clock::civilFromDays(c.days);
        EXPECT_EQ(t.year, c.y);
        EXPECT_EQ(t.month, c.m);
        EXPECT_EQ(t.day, c.d);
        EXPECT_EQ(t.weekday, c.weekday);
    }
}

TEST(Clock, LocalTimeFollowsTheZoneOffset) {
    auto clock = std::make_shared<ManualClock>(0, -5 * 3600);
    // The test keeps its own pointer to the clock, so it can move the time after the clock is
    // installed.
    ScopedClock scope(clock);
    clock->setMillis(3 * 3600 * 1000); // 03:00 UTC on 1970-01-01 is 22:00 the day before at UTC-5
    CivilTime local = Clock::localNow();
    EXPECT_EQ(local.day, 31);
    EXPECT_EQ(local.hour, 22);
    EXPECT_EQ(Clock::utcMillisFromLocal(local), 3 * 3600 * 1000);
}

TEST(Format, NumberedPlaceholders) {
    EXPECT_EQ(format("{0}d {1}h", 1, 2), "1d 2h");
    EXPECT_EQ(format("{1}-{0}", "a", "b"), "b-a");
    // D2 pads with zeros to two digits, so 5 becomes 05 and 12 stays as it is.
    EXPECT_EQ(format("{0:D2}:{1:D2}", 5, 12), "05:12");
    // Doubled braces stand for literal ones, so the first {0} is text and takes no argument.
    EXPECT_EQ(format("{{0}} {0}", 7), "{0} 7");
    // An index without an argument stays in the text as written instead of failing.
    EXPECT_EQ(format("{2} stays", 1), "{2} stays");
    EXPECT_EQ(format("{0}", 0.5), "0.5");
}

TEST(Json, LenientReadsOfMissingAndWrongKinds) {
    auto doc = json::parse(R"({"n": 3, "f": 2.5, "s": "x", "nul": null, "t": true})");
    ASSERT_TRUE(doc);
    EXPECT_EQ(json::getInt(*doc, "n"), 3);
    EXPECT_EQ(json::getInt(*doc, "missing"), 0);
    EXPECT_EQ(json::getString(*doc, "missing"), "");
    EXPECT_EQ(json::getInt(*doc, "nul"), 0);
    EXPECT_EQ(json::getString(*doc, "n"), "3");
    EXPECT_FLOAT_EQ(json::getFloat(*doc, "f"), 2.5f);
    EXPECT_TRUE(json::getBool(*doc, "t"));
    // A null value counts as absent here, in line with the 0 that getInt gives for it.
    EXPECT_FALSE(json::has(*doc, "nul"));
    EXPECT_EQ(json::getInt(Json::array(), "n", 9), 9);
    EXPECT_FALSE(json::parse("{not json"));
}

TEST(Files, JoinInsideRefusesEscapes) {
    const std::filesystem::path root = "/data/root";
    struct Case { const char* rel; bool ok; };
    // Going up is refused whether it comes first or after a step down: a/../../x goes down one
    // level and up two. A doubled slash is accepted, but a leading dot is not.
    const Case cases[] = {
        {"a/b.json", true}, {"Activity/spring.ab", true}, {"../x", false}, {"a/../../x", false},
        {"/etc/passwd", false}, {"", false}, {"a//b", true}, {"a\\b", false}, {"./a", false},
    };
    for (const auto& c : cases) EXPECT_EQ(files::joinInside(root, c.rel).has_value(), c.ok) << c.rel;
    EXPECT_EQ(*files::joinInside(root, "a/b.json"), root / "a/b.json");
}

TEST(Files, SafeNames) {
    EXPECT_TRUE(files::isSafeName("spring_2026"));
    EXPECT_FALSE(files::isSafeName(""));
    EXPECT_FALSE(files::isSafeName("a.b"));
    EXPECT_FALSE(files::isSafeName("../a"));
    EXPECT_FALSE(files::isSafeName(std::string(65, 'a')));
    EXPECT_TRUE(files::isSafeName(std::string(64, 'a')));
}

TEST(Files, AtomicWriteReplacesWholeFile) {
    test::TempDir dir;
    // The test never creates the sub directory, so the write has to make it.
    auto p = dir / "sub/file.txt";
    ASSERT_TRUE(files::writeAtomic(p, "first"));
    ASSERT_TRUE(files::writeAtomic(p, "second"));
    EXPECT_EQ(files::readText(p).value_or(""), "second");
    EXPECT_FALSE(files::readText(dir / "nope").has_value());
}

TEST(Utf, Utf16LittleEndianRoundTrip) {
    const std::string text = "ab\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80"; // a b é 中 😀
    auto bytes = utf::toUtf16LE(text);
    // Four characters take one 16-bit unit each and the emoji takes a surrogate pair, so 8 + 4 =
    // 12 bytes.
    EXPECT_EQ(bytes.size(), 2u * 4 + 4);
    EXPECT_EQ(bytes[0], 'a');
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(utf::fromUtf16LE(bytes), text);
    EXPECT_EQ(utf::length(text), 5u);
    // The literal is split because a hex escape runs on through every hex digit, and the letter a
    // would be read as part of it.
    EXPECT_EQ(utf::toUtf32("\xFF" "a"), (std::u32string{0xFFFD, 'a'}));
    // A three-byte sequence cut after two bytes gives one replacement character for each of them.
    EXPECT_EQ(utf::toUtf32("\xE4\xB8"), (std::u32string{0xFFFD, 0xFFFD}));
}

TEST(MainThread, PostsFromOtherThreadsRunInOrderOnDrain) {
    // Anything left over from earlier tests is run now, so the count of 3 below is exact.
    MainThread::drain();
    std::vector<int> order;
    std::thread t([&] {
        // The index is captured by value, since the loop will have moved on and ended before the
        // task runs.
        for (int i = 0; i < 3; ++i) MainThread::post([&order, i] { order.push_back(i); });
    });
    t.join();
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(MainThread::drain(), 3);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST(MainThread, PostDuringDrainWaitsForNextDrainAndThrowIsContained) {
    LogCapture log;
    int later = 0;
    // The throwing task goes first, so the second one running shows that the exception did not end
    // the drain.
    MainThread::post([] { throw std::runtime_error("boom"); });
    MainThread::post([&] { MainThread::post([&] { ++later; }); });
    // The task that threw still counts, and the one posted during the drain does not.
    EXPECT_EQ(MainThread::drain(), 2);
    EXPECT_EQ(later, 0);
    EXPECT_TRUE(log.contains("boom"));
    EXPECT_EQ(MainThread::drain(), 1);
    EXPECT_EQ(later, 1);
}

TEST(Log, FilterDropsLowerLevels) {
    LogCapture log;
    Log::setFilter(LogLevel::Error);
    Log::info("[X] hidden");
    Log::error("[X] shown");
    EXPECT_FALSE(log.contains("hidden"));
    EXPECT_TRUE(log.contains("[X] shown"));
}
