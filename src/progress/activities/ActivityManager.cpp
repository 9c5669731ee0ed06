/*
 * Turns configuration text into live activities, has their packs downloaded and answers which
 * activity is open or has a popup due. The stored and the fetched configuration both end in
 * _activityConfig, from which initActivity creates the activities whose ids are not in the map
 * yet. New ones raise CreateNewActivity and start a download, and a failed download arms the retry
 * timer. A fetch also replaces the stored text and deletes the records of events that dropped out,
 * but an activity already in the map stays there.
 */
#include "progress/activities/ActivityManager.h"

#include <algorithm>
#include <map>
#include <set>

#include "foundation/core/EventManager.h"
#include "foundation/core/LocalStorage.h"
#include "foundation/core/TimeUtil.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "progress/activities/download/DownloadManager.h"

namespace sl {

namespace {

// A configuration's events that pass their checks, each id once (the first stands); each
// refused event is named in one log line.
Json acceptedEvents(const Json& config, std::set<int64_t>& ids) {
    Json out = Json::array();
    const Json& events = json::member(config, "events");
    if (!events.is_array()) return out;
    for (const Json& e : events) {
        const std::string why = ActivityBase::checkEvent(e);
        if (!why.empty()) {
            const Json& name = json::member(e, "eventName");
            Log::error("[ActivityManager] event " + (name.is_string() ? name.get<std::string>() : std::string("?")) +
                       " dropped: " + why);
            continue;
        }
        // The caller owns ids and may pass it for several configurations, so an id seen in an
        // earlier one is skipped here too. It is entered after the checks, so a refused event does
        // not block a good one with the same id.
        if (!ids.insert(json::asInt64(json::member(e, "id"))).second) continue;
        out.push_back(e);
    }
    return out;
}

} // namespace

ActivityBase* ActivityManager::findActivity(int id) const {
    for (const auto& [key, activity] : _activityMap)
        if (key == id) return activity.get();
    return nullptr;
}

bool ActivityManager::addActivity(std::shared_ptr<ActivityBase> activity) {
    if (!activity || findActivity(activity->getActivityId())) return false;
    // Read first, because the pointer is moved into the map by the next statement.
    const int id = activity->getActivityId();
    _activityMap.emplace_back(id, std::move(activity));
    return true;
}

void ActivityManager::initActivityFromLocal() {
    const std::string text = LocalStorage::GetString(configKey);
    if (text.empty()) {
        Log::info("[ActivityManager] no post-card activity configured");
        return;
    }
    auto config = json::parse(text, json::limits::RemoteValues);
    if (!config || !config->is_object()) {
        Log::error("[ActivityManager] the stored activity configuration is not a JSON object; ignored");
        return;
    }
    _activityConfig = std::move(*config);
    initActivity();
}

void ActivityManager::initActivityFromServer(const std::string& configStr) {
    initActivityFromServer(std::vector<std::string>{configStr});
}

void ActivityManager::initActivityFromServer(const std::vector<std::string>& configStrs) {
    std::set<int64_t> ids;
    Json events = Json::array();
    bool any = false;
    for (const std::string& text : configStrs) {
        auto config = json::parse(text, json::limits::RemoteValues);
        if (!config || !config->is_object()) {
            Log::error("[ActivityManager] an activity configuration is not a JSON object; ignored");
            continue;
        }
        any = true;
        // acceptedEvents returns a fresh array that lives as long as the loop, so its elements can
        // be moved out.
        for (Json& e : acceptedEvents(*config, ids)) events.push_back(std::move(e));
    }
    // Without one readable configuration the stored one and its records stay as they are. A
    // readable one counts even when none of its events is accepted.
    if (!any) return;
    // removeExpireActivity needs the events from before the replacement. If none were loaded
    // earlier this is null, and no record is deleted.
    Json old = std::move(_activityConfig);
    _activityConfig = Json{{"events", std::move(events)}};
    LocalStorage::SetString(configKey, _activityConfig.dump());
    initActivity();
    removeExpireActivity(old, _activityConfig);
}

void ActivityManager::initActivity() {
    bool created = false;
    std::set<int64_t> ids;
    for (const Json& e : acceptedEvents(_activityConfig, ids)) {
        const int id = json::asInt(json::member(e, "id"));
        if (findActivity(id)) continue;
        auto activity = ActivityBase::createActivity(e);
        if (!activity) continue;
        _activityMap.emplace_back(id, std::move(activity));
        created = true;
    }
    // Without a new activity there is no event and no download request, and a retry already
    // waiting keeps its timer and delay.
    if (!created) return;
    EventManager::Instance().TriggerEvent(EventManager::Keys::CreateNewActivity);
    _retryTimer.cancel();
    _retryDelay = downloadRetrySeconds;
    downloadActivityRes();
}

void ActivityManager::downloadActivityRes() {
    std::weak_ptr<bool> alive = _alive;
    DownloadManager::Instance().downloadAll(
        [this, alive](DownloadResult result, const std::string& error) {
            // Must come before any use of this. The weak pointer does not prolong the life of
            // _alive, so it expires with the manager.
            if (alive.expired()) return;
            onDownloadEnd(result == DownloadResult::Succeed, error);
        },
        [](float) {}, true);
}

void ActivityManager::onDownloadEnd(bool succeeded, const std::string& error) {
    if (succeeded) {
        _retryDelay = downloadRetrySeconds;
        // Raised a second time for the same activities, now that their packs have arrived.
        EventManager::Instance().TriggerEvent(EventManager::Keys::CreateNewActivity);
        return;
    }
    if (_retryTimer.active()) return; // a retry waits already
    Log::error(format("[ActivityManager] the activity packs did not download ({0}); asked again in {1} s", error,
                      static_cast<int>(_retryDelay)));
    std::weak_ptr<bool> alive = _alive;
    _retryTimer = Timers::after(Owner::none(), _retryDelay, [this, alive] {
        if (alive.expired()) return;
        // Doubled after the wait is over, so failures in a row wait 5, 10, 20, 40, 80, 160 and
        // then 300 s, where the cap replaces 320.
        _retryDelay = std::min(_retryDelay * 2.f, downloadRetryMaxSeconds);
        downloadActivityRes();
    });
}

void ActivityManager::removeExpireActivity(const Json& oldConfig, const Json& newConfig) {
    if (!oldConfig.is_object() || oldConfig.empty() || !newConfig.is_object() || newConfig.empty()) return;
    std::map<std::string, bool> keys;
    auto mark = [&keys](const Json& config, bool value) {
        const Json& events = json::member(config, "events");
        if (!events.is_array()) return;
        for (const Json& e : events) {
            const Json& name = json::member(e, "eventName");
            if (!name.is_string()) continue;
            // Built like the record's own key without "_data". An event that keeps its id but
            // changes its name gets another key, so its old record goes.
            keys[name.get<std::string>() + "_" + std::to_string(json::asInt64(json::member(e, "id")))] = value;
        }
    };
    // Old before new: the second pass overwrites shared keys with false, so true is left on keys
    // of the old configuration alone. With a_1 and b_2 before and b_2 and c_3 now, just a_1_data
    // is deleted.
    mark(oldConfig, true);
    mark(newConfig, false);
    for (const auto& [key, dropped] : keys)
        if (dropped) LocalStorage::DeleteKey(key + "_data");
}

ActivityBase* ActivityManager::getOpenActivity() const {
    // When several are open at once, the one created first wins.
    for (const auto& [id, activity] : _activityMap)
        if (activity->isOpen()) return activity.get();
    return nullptr;
}

ActivityBase* ActivityManager::dueStartPopup() const {
    ActivityBase* open = getOpenActivity();
    // The record is tested before its flag is read; an open activity without one has no popup due.
    if (!open || !open->getActivityData() || open->getActivityData()->popOnStart == 1) return nullptr;
    return open;
}

ActivityBase* ActivityManager::dueEndPopup() const {
    for (const auto& [id, activity] : _activityMap) {
        if (!activity->isActivityEnd()) continue;
        return activity->getActivityData()->popOnEnd == 1 ? nullptr : activity.get();
    }
    return nullptr;
}

const Json& ActivityManager::getFinishPostCard() {
    // Storage is read on the first call, and later calls answer from the member.
    if (!_finishedPostCard) {
        const std::string text = LocalStorage::GetString(achievementKey);
        auto doc = text.empty() ? std::nullopt : json::parse(text, json::limits::StoredValue);
        if (!text.empty() && (!doc || !doc->is_array()))
            Log::error("[ActivityManager] the completed cards are not a JSON array; read as none");
        _finishedPostCard = doc && doc->is_array() ? std::move(*doc) : Json::array();
    }
    return *_finishedPostCard;
}

void ActivityManager::saveFinishPostCard(const std::string& key) {
    // Called for its effect: it fills _finishedPostCard, so the append below has a list to work on
    // and keeps the earlier cards.
    getFinishPostCard();
    const CivilTime today = TimeUtil::getToday();
    _finishedPostCard->push_back(
        {{"key", key}, {"time", format("{0}/{1}/{2}", pad2(today.day), pad2(today.month), today.year)}});
    LocalStorage::SetString(achievementKey, _finishedPostCard->dump());
}

} // namespace sl
