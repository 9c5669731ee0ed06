/*
 * Keeps notification channels and scheduled notifications as a record and logs them; nothing here
 * displays one. MemoryNotificationService edits the lists and calls changed() after each edit,
 * which is where FileNotificationService rewrites its JSON file. That class also loads the file
 * when constructed, so ids and waiting entries carry over between runs. Notifications holds the
 * service in use, one slot in the current AppContext.
 */
#include "platform/device/Notifications.h"

#include <limits>
#include <system_error>

#include "platform/core/AppContext.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"

namespace sl {
namespace {

std::string localText(int64_t utcMs) {
    CivilTime t = Clock::localTime(utcMs);
    return std::to_string(t.year) + "-" + pad2(t.month) + "-" + pad2(t.day) + " " + pad2(t.hour) + ":" +
           pad2(t.minute) + ":" + pad2(t.second);
}

std::string describe(const ScheduledNotification& n) {
    return format("#{0} at {1} on {2}: {3} | {4}", n.id, n.fireTimeLocal, n.channel, n.title, n.text);
}

struct ServiceSlot {
    // Starts with a memory service, so scheduling works before useDataFolder is called, but
    // nothing is stored on disk.
    std::shared_ptr<INotificationService> service = std::make_shared<MemoryNotificationService>();
};
std::shared_ptr<INotificationService>& current() { return AppContext::current().get<ServiceSlot>().service; }

} // namespace

void MemoryNotificationService::registerChannel(const NotificationChannel& channel) {
    for (auto& c : _channels)
        if (c.id == channel.id) {
            // Registering a known id replaces its entry in place, so the channel keeps its
            // position and is not listed twice.
            c = channel;
            changed();
            return;
        }
    _channels.push_back(channel);
    Log::info("[Notifications] channel " + channel.id + " registered");
    changed();
}

int MemoryNotificationService::schedule(const std::string& channel, const std::string& title,
                                        const std::string& text, int64_t fireTimeUtcMs) {
    ScheduledNotification n;
    n.id = _nextId;
    // Ids run 1..INT_MAX and then start over: a file may hand us any count.
    _nextId = _nextId < std::numeric_limits<int>::max() ? _nextId + 1 : 1;
    n.channel = channel;
    n.title = title;
    n.text = text;
    n.fireTimeMs = fireTimeUtcMs;
    n.fireTimeLocal = localText(fireTimeUtcMs);
    bool known = false;
    for (const auto& c : _channels) known = known || c.id == channel;
    // An unknown channel only earns a warning; the notification is scheduled all the same.
    if (!known) Log::warning("[Notifications] channel " + channel + " is not registered");
    Log::info("[Notifications] scheduled " + describe(n));
    _pending.push_back(std::move(n));
    changed();
    return _pending.back().id;
}

void MemoryNotificationService::cancelAll() {
    Log::info(format("[Notifications] cancelled all ({0})", static_cast<int>(_pending.size())));
    // Channels and _nextId are kept, so the next notification does not take up the ids just
    // cancelled.
    _pending.clear();
    changed();
}

FileNotificationService::FileNotificationService(std::filesystem::path file) : _file(std::move(file)) { load(); }

void FileNotificationService::load() {
    // No file is a normal first start: the lists stay empty and nothing is logged.
    if (!files::exists(_file)) return;
    std::string err;
    std::optional<Json> doc = json::readFile(_file, json::limits::Notifications, &err, true);
    const bool ok = doc && doc->is_object() && json::member(*doc, "notifications").is_array();
    if (!ok) {
        // The unreadable record is renamed rather than left, since the next changed() would write
        // over it.
        std::filesystem::path aside = _file;
        aside += ".bad";
        std::error_code ec;
        std::filesystem::rename(_file, aside, ec);
        Log::error("[Notifications] " + _file.string() + " is not a notification record; moved to " +
                   aside.string() + (err.empty() ? "" : " (" + err + ")"));
        return;
    }
    for (const auto& c : json::member(*doc, "channels")) {
        NotificationChannel ch{json::getString(c, "id"), json::getString(c, "name"), json::getString(c, "description"),
                               json::getBool(c, "highImportance")};
        if (!ch.id.empty()) _channels.push_back(ch);
    }
    for (const auto& j : json::member(*doc, "notifications")) {
        ScheduledNotification n;
        n.id = json::getInt(j, "id");
        n.channel = json::getString(j, "channel");
        n.title = json::getString(j, "title");
        n.text = json::getString(j, "text");
        n.fireTimeMs = json::getInt64(j, "fireTime");
        // Worked out again from fireTime instead of read from the file, so the text follows the
        // present time zone.
        n.fireTimeLocal = localText(n.fireTimeMs);
        // Valid ids start at 1, so an entry with a zero or negative id is dropped.
        if (n.id <= 0) continue;
        _pending.push_back(std::move(n));
    }
    int64_t next = std::max(1, json::getInt(*doc, "nextId", 1));
    // The next id must lie above every loaded one, whatever the file says: nextId 3 beside a
    // waiting id 7 gives 8. The sum is done in 64 bits because INT_MAX + 1 would overflow an int;
    // that case then restarts at 1.
    for (const auto& n : _pending) next = std::max<int64_t>(next, int64_t{n.id} + 1);
    // Past the last id of int's range the count starts over.
    _nextId = next > std::numeric_limits<int>::max() ? 1 : static_cast<int>(next);
}

// Writes the whole record each time, so the file always mirrors both lists. fireTimeLocal is there
// for people reading it; load ignores it.
void FileNotificationService::changed() {
    OrderedJson doc = OrderedJson::object();
    doc["nextId"] = _nextId;
    doc["channels"] = OrderedJson::array();
    for (const auto& c : _channels) doc["channels"].push_back(
            {{"id", c.id}, {"name", c.name}, {"description", c.description}, {"highImportance", c.highImportance}});
    doc["notifications"] = OrderedJson::array();
    for (const auto& n : _pending)
        doc["notifications"].push_back({{"id", n.id},
                                        {"channel", n.channel},
                                        {"title", n.title},
                                        {"text", n.text},
                                        {"fireTime", n.fireTimeMs},
                                        {"fireTimeLocal", n.fireTimeLocal}});
    files::writeAtomic(_file, doc.dump(2));
}

void FileNotificationService::listInLog() const {
    Log::info(format("[Notifications] {0} waiting in {1}", static_cast<int>(_pending.size()), _file.string()));
    for (const auto& n : _pending) Log::info("[Notifications] waiting " + describe(n));
}

INotificationService& Notifications::service() { return *current(); }

void Notifications::setService(std::shared_ptr<INotificationService> service) {
    // Null puts a new, empty memory service in place, so service() always has an object to refer
    // to. A reference from service() lasts only as long as something still owns that service.
    current() = service ? std::move(service) : std::make_shared<MemoryNotificationService>();
}

void Notifications::useDataFolder(const std::filesystem::path& dataFolder) {
    auto file = std::make_shared<FileNotificationService>(dataFolder / "notifications.json");
    // The loaded entries are listed before the service is installed, so the log shows what earlier
    // runs left waiting.
    file->listInLog();
    setService(file);
}

} // namespace sl
