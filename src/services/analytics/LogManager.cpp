/*
 * Builds analytics events and sends them to the SDK. The log methods pack their arguments into a
 * record, sendAll expands it into events, and both paths of send end in the overload that puts the
 * common parameters in front. The retention check works apart from the records: it compares the
 * creation day with today and remembers the last day reported in local storage.
 */
#include "services/analytics/LogManager.h"

#include "foundation/core/LocalStorage.h"
#include "foundation/core/TimeUtil.h"
#include "progress/profile/ProfileManager.h"
#include "progress/statistics/StatisticsManager.h"
#include "platform/core/Format.h"
#include "progress/seams/AnalyticsEvents.h"
#include "platform/core/Json.h"
#include "platform/sdk/SdkServices.h"
#include "services/social/FacebookManager.h"

namespace sl {

namespace {

AnalyticsParam num(const char* name, int64_t v) { return {name, v}; }

// Copies the statistics into the record, so the caller's pointer is not needed afterwards; null
// becomes an absent value.
std::optional<board::MathInfo> given(const LogManager::MathInfo* info) {
    return info ? std::optional<board::MathInfo>(*info) : std::nullopt;
}

} // namespace

std::string LogManager::getDifficulty(int d) { return analytics::difficultyName(d); }
std::string LogManager::getLevelType(int t) { return analytics::levelTypeName(t); }

std::vector<AnalyticsParam> LogManager::commonParams() {
    const auto& profile = ProfileManager::Instance();
    const auto& stats = StatisticsManager::Instance();
    // A damaged creation time reads as now (0 days old) rather than as 1970.
    const int64_t now = TimeUtil::getTimeStamp();
    const int64_t created = json::asInt64(Json(profile.getCreateTime()), now);
    // Whole days by integer division: an account created 36 hours ago gives born_days 1.
    return {num("curLevel", profile.getCurLevel()), num("born_days", (now - created) / TimeUtil::MILLISECS_PER_DAY),
            num("total_start_levels", stats.totalStartLevels), num("total_complete_levels", stats.totalCompleteLevels)};
}

void LogManager::send(const std::string& eventName, std::vector<AnalyticsParam> own) {
    // Common parameters come first and the event's own follow, so their order is the same in every
    // event. Nothing removes duplicates, so an event's own parameter should not reuse a common
    // name.
    auto params = commonParams();
    params.insert(params.end(), std::make_move_iterator(own.begin()), std::make_move_iterator(own.end()));
    SdkServices::analytics().logEvent(eventName, params);
}

void LogManager::send(const AnalyticsEvent& event) {
    std::vector<AnalyticsParam> own;
    own.reserve(event.params.size());
    // The visit converts whichever type the parameter holds into an AnalyticsValue, so each type a
    // LogParam can carry must be convertible to it.
    for (const LogParam& p : event.params)
        own.push_back({p.name, std::visit([](const auto& v) { return AnalyticsValue(v); }, p.value)});
    send(event.name, std::move(own));
}

void LogManager::sendAll(const LogEvent& record) {
    // A record that yields no events sends nothing here and leaves no log line.
    for (const AnalyticsEvent& e : record.events()) send(e);
}

void LogManager::logCustomEvent(const std::string& eventName) { sendAll(CustomEvent{eventName}); }

void LogManager::logItemChange(const std::string& item_type, const std::string& reason, int left_num, int change_num,
                               const std::string& param) {
    sendAll(ItemChangeEvent{item_type, reason, left_num, change_num, param});
}

void LogManager::logLevelEnter(const std::string& level_id, int difficulty, int level_type,
                               const std::string& enter_type, int play_sec, const MathInfo* mathInfo) {
    sendAll(LevelEnterEvent{level_id, difficulty, level_type, enter_type, play_sec, given(mathInfo)});
}

void LogManager::logDailyChallengeEnter(const std::string& key, int difficulty, const std::string& enter_type,
                                        int second, const MathInfo* mathInfo) {
    sendAll(DailyChallengeEnterEvent{key, difficulty, enter_type, second, given(mathInfo)});
}

void LogManager::logPostCardPlay(int activityId, int page, int levelIndex, int difficulty, int newGame, int second,
                                 const MathInfo* mathInfo) {
    // Only 1 counts as a new game; every other number is recorded as false.
    sendAll(PostCardPlayEvent{activityId, page, levelIndex, difficulty, newGame == 1, second, given(mathInfo)});
}

void LogManager::logPostCardWin(int activityId, int page, int levelIndex, int difficulty, int time) {
    sendAll(PostCardWinEvent{activityId, page, levelIndex, difficulty, time});
}

void LogManager::logLevelComplete(const std::string& level_id, int level_type, int cost_time, int difficulty,
                                  int difficultLevel, int used_hint, const MathInfo* mathInfo) {
    sendAll(LevelCompleteEvent{level_id, level_type, cost_time, difficulty, difficultLevel, used_hint, given(mathInfo)});
}

// Reports a player's return on the second, third and seventh day, counting the creation day as the
// first. With creation day 100, day 101 reports 2, day 102 reports 3 and day 106 reports 7; other
// days report nothing. A missed day is not made up later.
void LogManager::checkRetentionEvent() {
    const int r = LocalStorage::GetInt("RetentionDay", 0);
    // The stored value is the last day reported, 0 for none. Once it is 7 nothing is left to
    // report, which is why the day 7 branch below needs no check of its own.
    if (r > 6) return;
    const int today = TimeUtil::getDayByTs(TimeUtil::getTimeStamp());
    const int c = ProfileManager::Instance().getCreateDay();
    // Covers the creation day itself and a clock set back before it.
    if (c >= today) return;
    int day = 0;
    // On a second call the same day r is already 2, no branch matches and day stays 0, so the
    // event is not repeated.
    if (r != 2 && today == c + 1)
        day = 2;
    else if (r != 3 && today == c + 2)
        day = 3;
    else if (today == c + 6)
        day = 7;
    if (day == 0) return;
    logRetention(day);
    // Without this store every later call on the same day would report again.
    LocalStorage::SetInt("RetentionDay", day);
}

void LogManager::logRetention(int day) {
    // For day 2 the event name is "d2_retention"; it has no parameters of its own, only the common
    // ones.
    send(format("d{0}_retention", day), {});
    FacebookManager::Instance().logRetentionEvent(day);
}

} // namespace sl
