/*
 * Runs one timed event made of cards, each a square grid of levels: it checks the event's JSON,
 * keeps the player's progress in local storage and answers what is open, finished or rewarded.
 * createActivity refuses a bad config, then copies the fields and loads or creates the progress
 * record. That record may be absent, so methods that use it test for it first. finishLevel records
 * progress, grants a card's reward and saves. Pages are counted from 0 in the code and from 1 in
 * error messages and reward keys.
 */
#include "progress/activities/ActivityBase.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "foundation/content/AtlasLoader.h"
#include "foundation/content/ResManager.h"
#include "foundation/core/Config.h"
#include "foundation/core/LocalStorage.h"
#include "foundation/core/TimeUtil.h"
#include "foundation/text/TableManager.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteAtlas.h"
#include "progress/activities/ActivityManager.h"
#include "progress/profile/ProfileManager.h"

namespace sl {

namespace {

// The event name becomes part of storage keys and resource paths, so slashes, dots and spaces are
// kept out.
bool isNameChar(unsigned char c) { return std::isalnum(c) || c == '_'; }

// Tests the stored JSON type, not the value: 3.0 is a float and is refused.
bool isWholeNumber(const Json& v) { return v.is_number_integer() || v.is_number_unsigned(); }

// Returns the first problem found, or an empty string when the card passes. The grid must be
// square because levels are later counted as n * n and addressed by a single index.
std::string checkCard(const Json& card, size_t page) {
    const std::string where = "card " + std::to_string(page + 1);
    const Json& list = json::member(card, "levelList");
    if (!list.is_array() || list.empty() || list.size() > static_cast<size_t>(ActivityBase::maxGridSize))
        return where + ": \"levelList\" needs 1 to 12 rows";
    for (const Json& row : list) {
        if (!row.is_array() || row.size() != list.size()) return where + ": every row needs as many levels as there are rows";
        for (const Json& v : row)
            if (!isWholeNumber(v) || json::asInt(v) < 1 || json::asInt(v) > 4)
                return where + ": a difficulty outside 1 to 4";
    }
    const Json& rewards = json::member(card, "rewards");
    // The Json() fallback makes the whole conditional a temporary copy; binding it to a const
    // reference keeps it alive until the function returns.
    const Json& first = rewards.is_array() && !rewards.empty() ? rewards[0] : Json();
    // Only the second entry of the first reward is checked, the same one getUnlockItemCount reads.
    if (!first.is_array() || first.size() < 2 || !isWholeNumber(first[1]) || json::asInt(first[1], -1) < 0 ||
        json::asInt(first[1], -1) > ActivityBase::maxReward)
        return where + ": \"rewards\" needs a count of 0 to 100 hints";
    return {};
}

} // namespace

// Returns the first reason for refusal, or an empty string. Each type test comes before the code
// that relies on it, such as is_string before get_ref, which would throw on another type.
std::string ActivityBase::checkEvent(const Json& c) {
    if (!c.is_object()) return "an event is not an object";
    if (!isWholeNumber(json::member(c, "id"))) return "\"id\" is not a whole number";
    const Json& name = json::member(c, "eventName");
    if (!name.is_string()) return "\"eventName\" is not text";
    const std::string& text = name.get_ref<const std::string&>();
    if (text.empty() || text.size() > maxNameLength || !std::all_of(text.begin(), text.end(), isNameChar))
        return "\"eventName\" needs 1 to 64 letters, digits or \"_\"";
    const Json& start = json::member(c, "startTime");
    const Json& end = json::member(c, "endTime");
    // Equal times are refused too, so an accepted event has a window of some length.
    if (!isWholeNumber(start) || !isWholeNumber(end) || json::asInt64(start) >= json::asInt64(end))
        return "\"startTime\" must come before \"endTime\"";
    const Json& cards = json::member(c, "postCards");
    if (!cards.is_array() || cards.empty()) return "\"postCards\" holds no card";
    for (size_t p = 0; p < cards.size(); ++p)
        if (std::string why = checkCard(cards[p], p); !why.empty()) return why;
    return {};
}

// Returns null for a refused config and puts the reason in `why`, which may be null when the
// caller doesn't need it.
std::shared_ptr<ActivityBase> ActivityBase::createActivity(const Json& activityConfig, std::string* why) {
    std::string reason = checkEvent(activityConfig);
    if (!reason.empty()) {
        if (why) *why = std::move(reason);
        return nullptr;
    }
    auto activity = std::make_shared<ActivityBase>();
    activity->initFromJson(activityConfig);
    // Must follow initFromJson: the storage key is built from the name and id, and a new record
    // copies the window's times.
    activity->initActivityData();
    return activity;
}

void ActivityBase::initFromJson(const Json& c) {
    const Json& name = json::member(c, "eventName");
    _activityName = name.is_string() ? name.get<std::string>() : "";
    _activityId = json::asInt(json::member(c, "id"));
    _activityType = json::asInt(json::member(c, "eventType"));
    _appVersion = json::asInt(json::member(c, "appVersion"));
    _startTime = json::asInt64(json::member(c, "startTime"));
    _endTime = json::asInt64(json::member(c, "endTime"));
    const Json& cards = json::member(c, "postCards");
    // Cards stay as raw JSON and are read on demand through card().
    _postCards = cards.is_array() ? cards : Json::array();
    const std::string base = std::string(activityResPath) + "/" + _activityName;
    _uiPrefabPath = base + "/PostCardMain";
    _unlockPrefabPath = base + "/PostCardUnlock";
    _completePrefabPath = base + "/PostCardComplete";
    _desPrefabPath = base + "/PostCardDes";
    _startPrefabPath = base + "/PostCardStart";
    _endPrefabPath = base + "/PostCardEnd";
}

// Name "spring" with id 7 gives "spring_7_data". Changing either one in the config starts a new
// record and leaves the earlier one unread.
std::string ActivityBase::dataKey() const { return format("{0}_{1}_data", _activityName, _activityId); }

// A stored record is taken whether or not the window is open, so an event that has ended still
// knows its progress. Text that is not a JSON object is logged and treated as no record.
void ActivityBase::initActivityData() {
    _activityData.reset();
    const std::string text = LocalStorage::GetString(dataKey());
    if (!text.empty()) {
        auto doc = json::parse(text, json::limits::StoredValue);
        if (doc && doc->is_object()) {
            _activityData = ActivityData::parse(*doc);
            return;
        }
        Log::error("[ActivityBase] the record " + dataKey() + " is not a JSON object; a new one is made in the window");
    }
    // Outside the window no record is made, so isActivityEnd stays false for a player who has
    // none.
    if (!inWindow()) return;
    ActivityData d;
    d.activityId = _activityId;
    d.activityType = _activityType;
    d.startTime = _startTime;
    d.endTime = _endTime;
    _activityData = std::move(d);
    // Saved at once, so the record outlives the window even if no level is ever finished.
    saveToLocal();
}

void ActivityBase::saveToLocal() const {
    if (_activityData) LocalStorage::SetString(dataKey(), _activityData->toJson().dump());
}

std::string ActivityBase::getActivityShowName() const { return TableManager::getActivityNameByKey(_activityName); }

std::string ActivityBase::getResPath() const {
    std::string name = _activityName + ResManagerCore::ABPattern;
    // Lowercases the pack's file name only; the activityResPath prefix added afterwards keeps its
    // case. The lambda takes unsigned char because tolower is undefined for negative values.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return std::string(activityResPath) + "/" + name;
}

bool ActivityBase::isResExist() const { return ResManager::Instance().IsDownloadResExist(getResPath()); }

std::shared_ptr<SpriteAtlas> ActivityBase::bindAtlas() const {
    ResAssetPtr asset = AtlasLoader::Instance().getActivityAtlas(_activityName);
    auto atlas = asset ? asset->as<SpriteAtlas>() : nullptr;
    if (!atlas) return nullptr;
    // Images find atlases by name: the activity's under its own, and under the name its pack's
    // layouts use, which belongs to the activity whose screens show now.
    const std::string key = _activityName + "_activity";
    // Sprite lookups come through here each time, so an atlas that is already registered is not
    // added again.
    if (AtlasRegistry::get(key) != atlas) AtlasRegistry::add(key, atlas);
    if (AtlasRegistry::get(packAtlasName) != atlas) AtlasRegistry::add(packAtlasName, atlas);
    return atlas;
}

// The result names the atlas by its registry key rather than holding it, so bindAtlas has to
// register it first. An empty reference means that the atlas or the sprite was not found.
SpriteRef ActivityBase::getSpriteByName(const std::string& name) const {
    auto atlas = bindAtlas();
    if (!atlas || !atlas->has(name)) return {};
    return {_activityName + "_activity", name};
}

int64_t ActivityBase::getLeftTime() const { return _endTime - TimeUtil::getTimeStamp(); }

std::string ActivityBase::getLeftTimeInStr() const {
    const int64_t left = getLeftTime();
    if (left <= 0) return "Finished";
    // Milliseconds become whole seconds, 90500 giving 90, and the cap keeps a very distant end
    // from overflowing the int.
    return TimeUtil::getLetterTime(static_cast<int>(std::min<int64_t>(left / 1000, INT32_MAX)), true);
}

// Both ends belong to the window.
bool ActivityBase::inWindow() const {
    const int64_t now = TimeUtil::getTimeStamp();
    return _startTime <= now && now <= _endTime;
}

bool ActivityBase::hasUnfinishedPage() const {
    for (int p = 0; p < getPageCount(); ++p)
        if (!isPageFinish(p)) return true;
    return false;
}

// Doesn't look at whether the pack is already present; isResExist answers that.
bool ActivityBase::needDownload() const { return _appVersion <= Config::AppVersion && inWindow(); }

// The window test keeps this and isActivityEnd from both being true at one moment. Both turn false
// once every card is finished.
bool ActivityBase::isOpen() const {
    return _appVersion <= Config::AppVersion && inWindow() && isResExist() && _activityData && hasUnfinishedPage();
}

bool ActivityBase::isActivityEnd() const {
    return _appVersion <= Config::AppVersion && _activityData && !inWindow() && isResExist() && hasUnfinishedPage();
}

bool ActivityBase::isFinishAllPage() const { return !hasUnfinishedPage(); }

const Json& ActivityBase::card(int page) const {
    // Static, so the reference returned for a page out of range stays valid. Callers then find no
    // "levelList" or "rewards" in it and report 0.
    static const Json none;
    if (page < 0 || page >= getPageCount()) return none;
    return _postCards[static_cast<size_t>(page)];
}

int ActivityBase::getGridSize(int page) const {
    const Json& list = json::member(card(page), "levelList");
    return list.is_array() ? static_cast<int>(list.size()) : 0;
}

int ActivityBase::getTotalLevelByPage(int page) const {
    const int n = getGridSize(page);
    return n * n;
}

// Returns a copy, empty when there is no record or no list for the page.
std::vector<int> ActivityBase::getFinishLevelMapByPage(int page) const {
    if (!_activityData) return {};
    const std::vector<int>* list = _activityData->getFinishLevelMapByPage(page);
    return list ? *list : std::vector<int>{};
}

int ActivityBase::getFinishLevelByPage(int page) const {
    // A stored record may repeat an index or name one beyond the card: neither counts.
    const int total = getTotalLevelByPage(page);
    // On a 2 by 2 card a stored list of 0, 1, 1, 7 counts as 2 levels.
    std::set<int> distinct;
    for (int index : getFinishLevelMapByPage(page))
        if (index >= 0 && index < total) distinct.insert(index);
    return static_cast<int>(distinct.size());
}

bool ActivityBase::isPageFinish(int page) const {
    const int total = getTotalLevelByPage(page);
    // Without total > 0, a page out of range would pass as finished, since 0 >= 0.
    return total > 0 && getFinishLevelByPage(page) >= total;
}

// Cards open in sequence: the first is always open, and each later one needs only the card before
// it finished.
bool ActivityBase::isPageUnlock(int page) const {
    if (page < 0 || page >= getPageCount()) return false;
    return page == 0 || isPageFinish(page - 1);
}

bool ActivityBase::isPageRewarded(int page) const { return _activityData && _activityData->rewarded.count(page) > 0; }

int ActivityBase::getUnlockItemCount(int page) const {
    const Json& rewards = json::member(card(page), "rewards");
    // The shape is tested again because an out-of-range page arrives here as a null value.
    if (!rewards.is_array() || rewards.empty() || !rewards[0].is_array() || rewards[0].size() < 2) return 0;
    return json::asInt(rewards[0][1]);
}

int ActivityBase::getLevelDifficulty(int page, int levelIndex) const {
    const int n = getGridSize(page);
    if (n == 0 || levelIndex < 0 || levelIndex >= n * n) return 0;
    // Levels are numbered row by row: on a 3 by 3 card, index 5 is row 1, column 2, both counted
    // from 0.
    const Json& row = json::member(card(page), "levelList")[static_cast<size_t>(levelIndex / n)];
    return row.is_array() && static_cast<int>(row.size()) > levelIndex % n ? json::asInt(row[static_cast<size_t>(levelIndex % n)])
                                                                          : 0;
}

// Returns true only for the call that completes the card and grants its reward. Replaying a level
// of a rewarded card is still saved but returns false.
bool ActivityBase::finishLevel(int page, int levelIndex) {
    if (!_activityData) return false;
    // A page out of range has 0 levels, so this test refuses it as well.
    if (levelIndex < 0 || levelIndex >= getTotalLevelByPage(page)) {
        Log::error(format("[ActivityBase] {0}: level {1} is not on card {2}; not recorded", _activityName, levelIndex, page + 1));
        return false;
    }
    // Recorded before the check below, because isPageFinish counts from the record.
    _activityData->completeLevel(page, levelIndex);
    bool completed = false;
    if (isPageFinish(page) && !isPageRewarded(page)) {
        // Granted here, with the level, so that a game closed before the reward popup keeps it.
        _activityData->rewarded.insert(page);
        // The second card of "spring" gives "spring_2".
        const std::string key = format("{0}_{1}", _activityName, page + 1);
        ProfileManager::Instance().addHintCount(getUnlockItemCount(page), "post_card", key);
        ActivityManager::Instance().saveFinishPostCard(key);
        completed = true;
    }
    // One write stores both the level and the rewarded mark.
    saveToLocal();
    return completed;
}

// Saved at once, so the flag survives a restart; without a record nothing is kept. The two methods
// below work the same way.
void ActivityBase::finishShowStartView() {
    if (!_activityData) return;
    _activityData->popOnStart = 1;
    saveToLocal();
}

void ActivityBase::finishShowEndView() {
    if (!_activityData) return;
    _activityData->popOnEnd = 1;
    saveToLocal();
}

void ActivityBase::finishShowInfo() {
    if (!_activityData) return;
    _activityData->popInfo = 1;
    saveToLocal();
}

// Leaves just the last level of each card open: a 3 by 3 card gets 0 to 7, so finishing level 8
// runs the real completion path. Earlier lists are replaced but rewarded marks stay, so a card
// already rewarded grants nothing again.
void ActivityBase::debugFinishLevel() {
    if (!_activityData) return;
    for (int p = 0; p < getPageCount(); ++p) {
        std::vector<int> list;
        for (int i = 0; i + 1 < getTotalLevelByPage(p); ++i) list.push_back(i);
        _activityData->finishedLevelMap[p] = std::move(list);
    }
    saveToLocal();
}

} // namespace sl
