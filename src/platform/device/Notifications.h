#pragma once
// Local notifications. This desktop has no notification daemon to hand them to, so the
// stand-in keeps the scheduled ones (fire time, title, text) in a JSON file in the data folder
// and lists them in the log. The platform numbers notifications itself; callers cannot pick
// an id, and the only way to withdraw them is to cancel all.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace sl {

struct ScheduledNotification {
    int id = 0;
    std::string channel;
    std::string title;
    std::string text;
    int64_t fireTimeMs = 0;    // UTC
    std::string fireTimeLocal; // "yyyy-MM-dd HH:mm:ss", for people reading the file
};

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    bool highImportance = false; // heads-up on Android; only recorded here
};

class INotificationService {
public:
    virtual ~INotificationService() = default;
    virtual void registerChannel(const NotificationChannel& channel) = 0;
    // Returns the platform's id for the notification.
    virtual int schedule(const std::string& channel, const std::string& title, const std::string& text,
                         int64_t fireTimeUtcMs) = 0;
    // Every notification of the app, scheduled or shown.
    virtual void cancelAll() = 0;
    virtual std::vector<ScheduledNotification> pending() const = 0;
    virtual std::vector<NotificationChannel> channels() const = 0;
};

// Keeps everything in memory and logs each step; the base of the file stand-in.
class MemoryNotificationService : public INotificationService {
public:
    void registerChannel(const NotificationChannel& channel) override;
    int schedule(const std::string& channel, const std::string& title, const std::string& text,
                 int64_t fireTimeUtcMs) override;
    void cancelAll() override;
    std::vector<ScheduledNotification> pending() const override { return _pending; }
    std::vector<NotificationChannel> channels() const override { return _channels; }

protected:
    virtual void changed() {}
    std::vector<NotificationChannel> _channels;
    std::vector<ScheduledNotification> _pending;
    int _nextId = 1;
};

// The desktop stand-in. A file that is not a readable record is moved aside (".bad") with a
// log line and a fresh list starts.
class FileNotificationService : public MemoryNotificationService {
public:
    explicit FileNotificationService(std::filesystem::path file);
    const std::filesystem::path& file() const { return _file; }
    // Logs every notification still waiting, one line each.
    void listInLog() const;

protected:
    void changed() override;

private:
    void load();
    std::filesystem::path _file;
};

// Records every call; for tests.
class RecordingNotificationService : public MemoryNotificationService {
public:
    void registerChannel(const NotificationChannel& channel) override {
        ++registerCalls;
        MemoryNotificationService::registerChannel(channel);
    }
    int schedule(const std::string& channel, const std::string& title, const std::string& text,
                 int64_t fireTimeUtcMs) override {
        ++scheduleCalls;
        return MemoryNotificationService::schedule(channel, title, text, fireTimeUtcMs);
    }
    void cancelAll() override {
        ++cancelAllCalls;
        MemoryNotificationService::cancelAll();
    }
    int registerCalls = 0;
    int scheduleCalls = 0;
    int cancelAllCalls = 0;
};

class Notifications {
public:
    // In memory until the app installs the file stand-in.
    static INotificationService& service();
    static void setService(std::shared_ptr<INotificationService> service); // nullptr: in memory
    // The file stand-in at <dataFolder>/notifications.json, listed in the log.
    static void useDataFolder(const std::filesystem::path& dataFolder);
};

} // namespace sl
