/*
 * Follows reminders from the drawn texts to the entries a notification service holds. The fixture
 * puts a recording service behind Notifications, and fixed clocks and scripted draws make fire
 * times and texts exact. A list goes into startNotification, and the tests then read what the
 * service has pending.
 */
#include <gtest/gtest.h>

#include "foundation/core/UtilNotifications.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/device/Notifications.h"

namespace sl {
namespace {

class Reminders : public ::testing::Test {
protected:
    void SetUp() override {
        service = std::make_shared<RecordingNotificationService>();
        Notifications::setService(service);
    }
    // Takes the recorder out again so that later tests do not schedule into it.
    void TearDown() override { Notifications::setService(nullptr); }
    std::shared_ptr<RecordingNotificationService> service;
};

constexpr int64_t kNow = 1767225600000; // 2026-01-01 00:00 UTC

TEST_F(Reminders, FiveDailyRemindersOnTheChannelThenCancelled) {
    // The clock counts in microseconds, hence kNow * 1000.
    ScopedClock sc(std::make_shared<ManualClock>(kNow * 1000, 0));
    UtilNotifications::initLocalNotification();
    ASSERT_EQ(service->channels().size(), 1u);
    EXPECT_EQ(service->channels()[0].id, "AndroidChannel");
    EXPECT_EQ(service->channels()[0].name, "Default Android Channel");

    auto draws = std::make_shared<ScriptedRandom>();
    // A draw is refused only when it equals the one just before it: 2, (2), 0, 1, (1), 0, (0), 2
    // gives three, one, two, one, three. A text may therefore come back later in the list.
    draws->ints({2, 2, 0, 1, 1, 0, 0, 2}); // repeats are drawn again
    ScopedRandom sr(draws);
    auto list = UtilNotifications::dailyReminders({"one", "two", "three"});
    LogCapture log;
    UtilNotifications::startNotification(list);

    auto p = service->pending();
    ASSERT_EQ(p.size(), 5u);
    const char* texts[] = {"three", "one", "two", "one", "three"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(p[i].channel, "AndroidChannel");
        EXPECT_EQ(p[i].title, "Sumlace");
        EXPECT_EQ(p[i].fireTimeMs, kNow + (i + 1) * 86400000LL) << i;
        EXPECT_EQ(p[i].text, texts[i]) << i;
        // The log line is compared character for character, spacing and spelling included.
        EXPECT_TRUE(log.contains("iddailypush  tiem" + std::to_string((i + 1) * 86400) + "   content" + texts[i]));
    }
    EXPECT_EQ(draws->intsLeft(), 0u);

    UtilNotifications::unscheduleAllLocalNotification();
    EXPECT_TRUE(service->pending().empty());
}

TEST_F(Reminders, IdsAreFormedButNotHandedOn) {
    std::vector<LocalNotification> list = {{"dailypush", 10, "Sumlace", "a"}, {"dailypush", 20, "Sumlace", "b"}};
    UtilNotifications::startNotification(list);
    for (const auto& n : service->pending()) {
        EXPECT_EQ(n.text.find("dailypush"), std::string::npos);
        EXPECT_GT(n.id, 0) << "the platform numbers them";
    }
}

TEST_F(Reminders, EmptyListDoesNothingTwiceStacksZeroDelayIsNow) {
    ScopedClock sc(std::make_shared<ManualClock>(kNow * 1000, 0));
    {
        LogCapture log;
        UtilNotifications::startNotification({});
        EXPECT_EQ(service->scheduleCalls, 0);
        EXPECT_FALSE(log.contains("iddailypush"));
    }
    std::vector<LocalNotification> list = {{"dailypush", 0, "Sumlace", "now"}};
    // Scheduling the same list twice does not replace the first entry: both stay pending under
    // different ids.
    UtilNotifications::startNotification(list);
    UtilNotifications::startNotification(list);
    auto p = service->pending();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].fireTimeMs, kNow);
    EXPECT_NE(p[0].id, p[1].id);
}

} // namespace
} // namespace sl
