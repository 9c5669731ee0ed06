/*
 * Schedules local reminders on a single Android channel, turning each delay in seconds into an
 * absolute UTC time at the moment of the call. The texts of dailyReminders are drawn at random
 * when the list is built, and nothing is scheduled until that list is passed to startNotification.
 */
#include "foundation/core/UtilNotifications.h"

#include "foundation/core/Config.h"
#include "foundation/core/Util.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/device/Notifications.h"

namespace sl {

void UtilNotifications::startNotification(const std::vector<LocalNotification>& list) {
    for (size_t i = 0; i < list.size(); ++i) {
        const LocalNotification& n = list[i];
        scheduleLocalNotification(n.notifyId + "_" + std::to_string(i), n.notifySeconds, n.title, n.content);
        Log::info("id" + n.notifyId + "  tiem" + std::to_string(n.notifySeconds) + "   content" + n.content);
    }
}

void UtilNotifications::scheduleLocalNotification(const std::string&, int notifySeconds, const std::string& title,
                                                  const std::string& content) {
    // Widened before multiplying, because a delay above 2147483 seconds would no longer fit a
    // 32-bit int in milliseconds.
    const int64_t fireTime = Clock::nowUtcMillis() + static_cast<int64_t>(notifySeconds) * 1000;
    Notifications::service().schedule(ChannelId, title, content, fireTime);
}

void UtilNotifications::unscheduleAllLocalNotification() { Notifications::service().cancelAll(); }

void UtilNotifications::initLocalNotification() {
    unscheduleAllLocalNotification();
    Notifications::service().registerChannel({ChannelId, "Default Android Channel", "Generic notifications", true});
}

std::vector<LocalNotification> UtilNotifications::dailyReminders(const std::array<std::string, 3>& texts) {
    std::vector<LocalNotification> list;
    std::vector<int> avoid;
    for (int i = 0; i < 5; ++i) {
        const int pick = Util::getRandomNumNoRepeating(0, 3, avoid);
        // Only the previous pick is excluded, so two of the three texts remain for each draw and
        // the redraw loop can finish. An older text may come back after one day.
        avoid = {pick};
        list.push_back({"dailypush", (i + 1) * 86400, Config::displayName, texts[static_cast<size_t>(pick)]});
    }
    return list;
}

} // namespace sl
