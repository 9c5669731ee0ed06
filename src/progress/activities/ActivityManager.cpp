/*
 * Turns the JSON activity configuration into ActivityBase objects and asks the downloader for
 * their packs. The stored text and the server's text both end up in _activityConfig and then share
 * initActivity, which adds unknown ids, fires CreateNewActivity and starts the download. The
 * server path also stores its text and deletes saved data of activities that dropped out. Loading
 * the stored configuration first gives the server path an old one to compare with.
 */
#include "progress/activities/ActivityManager.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "foundation/content/ResManager.h"
#include "foundation/core/Config.h"
#include "foundation/core/EventManager.h"
#include "foundation/core/LocalStorage.h"
#include "foundation/core/TimeUtil.h"
#include "progress/activities/download/DownloadManager.h"
#include "platform/anim/Timers.h"
#include "platform/core/Log.h"

namespace sl {
namespace {
constexpr const char* kConfigKey = "activityConfig";
} // namespace

std::shared_ptr<ActivityBase> ActivityBase::createActivity(const Json& activityConfig) {
    if (!activityConfig.is_object()) return nullptr;
    auto activity = std::make_shared<ActivityBase>("", 0);
    activity->initFromJson(activityConfig);
    return activity;
}

void ActivityBase::initFromJson(const Json& c) {
    const Json& name = json::member(c, "eventName");
    _activityName = name.is_string() ? name.get<std::string>() : "";
    _activityId = static_cast<int>(json::asInt64(json::member(c, "id")));
    _activityType = static_cast<int>(json::asInt64(json::member(c, "eventType")));
    _appVersion = static_cast<int>(json::asInt64(json::member(c, "appVersion")));
    _startTime = json::asInt64(json::member(c, "startTime"));
    _endTime = json::asInt64(json::member(c, "endTime"));
    const Json& cards = json::member(c, "postCards");
    _postCards = cards.is_array() ? cards : Json::array();
}

// Only the file name is lowered; the folder keeps its capital, because the downloader compares the
// group prefix exactly. The lambda takes unsigned char since tolower is undefined for negative
// values.
std::string ActivityBase::getResPath() const {
    std::string name = _activityName + ResManagerCore::ABPattern;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return std::string(activityResPath) + "/" + name;
}

bool ActivityBase::isResExist() const { return ResManager::Instance().IsDownloadResExist(getResPath()); }

// With a window of 100 to 200, the times 100 and 200 pass and 201 does not. An activity that asks
// for a higher version than Config::AppVersion is left out at any time.
bool ActivityBase::needDownload() const {
    const int64_t now = TimeUtil::getTimeStamp();
    return _appVersion <= Config::AppVersion && _startTime <= now && now <= _endTime;
}

void ActivityBase::finishLevel(int, int) {}

std::shared_ptr<Sprite> ActivityBase::getSpriteByName(const std::string&) const { return nullptr; }

ActivityBase* ActivityManager::findActivity(int id) const {
    for (const auto& [key, activity] : _activityMap)
        if (key == id) return activity.get();
    return nullptr;
}

bool ActivityManager::addActivity(std::shared_ptr<ActivityBase> activity) {
    if (!activity || findActivity(activity->getActivityId())) return false;
    // Read before the move below, which empties the pointer.
    const int id = activity->getActivityId();
    _activityMap.emplace_back(id, std::move(activity));
    return true;
}

void ActivityManager::initActivityFromLocal() {
    const std::string text = LocalStorage::GetString(kConfigKey);
    if (text.empty()) {
        Log::info("[ActivityManager] no post-card activity configured");
        return;
    }
    auto config = json::parse(text);
    if (!config || !config->is_object()) {
        Log::error("[ActivityManager] the stored activity configuration is not a JSON object; ignored");
        return;
    }
    _activityConfig = std::move(*config);
    initActivity();
}

void ActivityManager::initActivityFromServer(const std::string& configStr) {
    auto config = json::parse(configStr);
    // A text that is not an object leaves both the current and the stored configuration as they
    // were.
    if (!config || !config->is_object()) {
        Log::error("[ActivityManager] the activity configuration is not a JSON object; ignored");
        return;
    }
    Json old = std::move(_activityConfig);
    _activityConfig = std::move(*config);
    LocalStorage::SetString(kConfigKey, _activityConfig.dump());
    initActivity();
    removeExpireActivity(old, _activityConfig);
}

void ActivityManager::initActivity() {
    bool created = false;
    const Json& events = json::member(_activityConfig, "events");
    if (events.is_array()) {
        for (const Json& e : events) {
            const int id = static_cast<int>(json::asInt64(json::member(e, "id")));
            // A known id keeps its existing object, so changed dates or cards under that id do not
            // reach it here. Of two entries with one id, the first wins.
            if (findActivity(id)) continue;
            auto activity = ActivityBase::createActivity(e);
            if (!activity) continue;
            _activityMap.emplace_back(id, std::move(activity));
            created = true;
        }
    }
    if (!created) return;
    // Fired before the packs are requested, so listeners can meet an activity whose content is not
    // there yet. The same event fires again after a successful download.
    EventManager::Instance().TriggerEvent(EventManager::Keys::CreateNewActivity);
    downloadActivityRes();
}

void ActivityManager::downloadActivityRes() {
    DownloadManager::Instance().downloadAll(
        [](DownloadResult result, const std::string&) {
            if (result == DownloadResult::Succeed) {
                EventManager::Instance().TriggerEvent(EventManager::Keys::CreateNewActivity);
                return;
            }
            Timers::after(Owner::none(), downloadRetrySeconds, [] { ActivityManager::Instance().downloadActivityRes(); });
        },
        [](float) {}, true);
}

void ActivityManager::removeExpireActivity(const Json& oldConfig, const Json& newConfig) {
    // An empty new configuration deletes nothing, rather than the data of all old activities.
    if (!oldConfig.is_object() || oldConfig.empty() || !newConfig.is_object() || newConfig.empty()) return;
    std::map<std::string, bool> keys;
    auto mark = [&keys](const Json& config, bool value) {
        const Json& events = json::member(config, "events");
        if (!events.is_array()) return;
        for (const Json& e : events) {
            const Json& name = json::member(e, "eventName");
            keys[(name.is_string() ? name.get<std::string>() : "") + "_" +
                 std::to_string(json::asInt64(json::member(e, "id")))] = value;
        }
    };
    // The order matters, as the second pass overwrites marks of the first. Old a_1 and b_2 with
    // new b_2 leave a_1 true and b_2 false, so only a_1_data is deleted.
    mark(oldConfig, true);
    mark(newConfig, false);
    for (const auto& [key, dropped] : keys)
        if (dropped) LocalStorage::DeleteKey(key + "_data");
}

} // namespace sl
