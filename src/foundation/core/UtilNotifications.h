#pragma once
// The reminder helpers of Util: schedule a list of reminders, one reminder, cancel them all.
// The platform numbers notifications itself, so the ids formed here are only logged.
#include <array>
#include <string>
#include <vector>

namespace sl {

struct LocalNotification {
    std::string notifyId;
    int notifySeconds = 0;
    std::string title;
    std::string content;
};

struct UtilNotifications {
    static constexpr const char* ChannelId = "AndroidChannel";

    static void startNotification(const std::vector<LocalNotification>& list);
    static void scheduleLocalNotification(const std::string& notifyId, int notifySeconds, const std::string& title,
                                          const std::string& content);
    static void unscheduleAllLocalNotification();

    // Cancels what an earlier run left, then registers the channel (start-up of the main screen).
    static void initLocalNotification();
    // The five reminders of a pause: "dailypush", one to five days ahead, titled with the display
    // name, each text drawn from the three so that two in a row never share one.
    static std::vector<LocalNotification> dailyReminders(const std::array<std::string, 3>& texts);
};

} // namespace sl
