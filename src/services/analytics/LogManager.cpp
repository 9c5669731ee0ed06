/*
 * Turns game events into named parameter lists and hands them to the analytics SDK. Every event
 * passes through send, which puts the common profile and statistics figures, read at that moment,
 * before the event's own parameters. A daily-challenge or postcard start sends its own event first
 * and then the general level_enter one. The retention check compares day numbers with the
 * profile's creation day and stores the last day reported, so it can be called repeatedly.
 */
#include "services/analytics/LogManager.h"

#include "foundation/core/LocalStorage.h"
#include "foundation/core/TimeUtil.h"
#include "progress/profile/ProfileManager.h"
#include "progress/statistics/StatisticsManager.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/sdk/SdkServices.h"
#include "services/social/FacebookManager.h"

namespace sl {

namespace {

AnalyticsParam num(const char* name, int64_t v) { return {name, v}; }
AnalyticsParam txt(const char* name, std::string v) { return {name, std::move(v)}; }

// The four counts are sent even without board info, taken then from a default-constructed
// MathInfo. Only the empty grid parameter depends on gridWhenAbsent, which level_enter sets and
// level_complete does not.
void addBoard(std::vector<AnalyticsParam>& p, const LogManager::MathInfo* info, bool gridWhenAbsent) {
    if (info)
        p.push_back(txt("grid", info->grid));
    else if (gridWhenAbsent)
        p.push_back(txt("grid", ""));
    const LogManager::MathInfo none;
    const auto& m = info ? *info : none;
    p.push_back(num("equations", m.equations));
    p.push_back(num("blank", m.blank));
    p.push_back(num("fill", m.fill));
    p.push_back(num("one_blank_equation", m.one_blank_equation));
}

} // namespace

std::string LogManager::getDifficulty(int d) {
    switch (d) {
    case 0: return "guide";
    case 1: return "easy";
    case 2: return "medium";
    case 3: return "hard";
    case 4: return "expert";
    default: return "unknow";
    }
}

std::string LogManager::getLevelType(int t) {
    switch (t) {
    case 0: return "normal";
    case 1: return "daily_challenge";
    case 2: return "post_card";
    case 3: return "endless";
    default: return "unknow";
    }
}

std::vector<AnalyticsParam> LogManager::commonParams() {
    const auto& profile = ProfileManager::Instance();
    const auto& stats = StatisticsManager::Instance();
    // A damaged creation time reads as now (0 days old) rather than as 1970.
    const int64_t now = TimeUtil::getTimeStamp();
    const int64_t created = json::asInt64(Json(profile.getCreateTime()), now);
    // The part day is dropped: 47 hours after creation gives born_days 1.
    return {num("curLevel", profile.getCurLevel()), num("born_days", (now - created) / TimeUtil::MILLISECS_PER_DAY),
            num("total_start_levels", stats.totalStartLevels), num("total_complete_levels", stats.totalCompleteLevels)};
}

void LogManager::send(const std::string& eventName, std::vector<AnalyticsParam> own) {
    auto params = commonParams();
    // The strings are moved out of own, which was passed by value and is not used again.
    params.insert(params.end(), std::make_move_iterator(own.begin()), std::make_move_iterator(own.end()));
    SdkServices::analytics().logEvent(eventName, params);
}

void LogManager::logCustomEvent(const std::string& eventName) { send(eventName, {}); }

void LogManager::logItemChange(const std::string& item_type, const std::string& reason, int left_num, int change_num,
                               const std::string& param) {
    std::vector<AnalyticsParam> p = {txt("item_type", item_type), txt("reason", reason), num("left_num", left_num),
                                     num("change_num", change_num)};
    // param carries up to two values split by '#': "shop#3#x" gives param1 "shop" and param2 "3",
    // and anything after a second '#' is dropped. Without a '#', find returns npos, substr takes
    // the whole text and param2 is not sent.
    const auto hash = param.find('#');
    p.push_back(txt("param1", param.substr(0, hash)));
    if (hash != std::string::npos) {
        const auto rest = param.substr(hash + 1);
        p.push_back(txt("param2", rest.substr(0, rest.find('#'))));
    }
    send("item_change", std::move(p));
}

void LogManager::logLevelEnter(const std::string& level_id, int difficulty, int level_type,
                               const std::string& enter_type, int play_sec, const MathInfo* mathInfo) {
    std::vector<AnalyticsParam> p = {txt("level_id", level_id), txt("difficulty", getDifficulty(difficulty)),
                                     txt("level_type", getLevelType(level_type)),
                                     num("cur_hint", ProfileManager::Instance().getHintCount()),
                                     txt("enter_type", enter_type), num("play_sec", play_sec)};
    addBoard(p, mathInfo, true);
    send("level_enter", std::move(p));
}

void LogManager::logDailyChallengeEnter(const std::string& key, int difficulty, const std::string& enter_type,
                                        int second, const MathInfo* mathInfo) {
    // Here the difficulty goes out as a number, while the level_enter event that follows sends it
    // as a name.
    send("level_enter_dc", {txt("key", key), num("difficulty", difficulty)});
    logLevelEnter(key, difficulty, 1, enter_type, second, mathInfo);
}

void LogManager::logPostCardPlay(int activityId, int page, int levelIndex, int difficulty, int newGame, int second,
                                 const MathInfo* mathInfo) {
    send("post_card_play", {num("activityId", activityId), num("page", page), num("levelIndex", levelIndex),
                            num("difficulty", difficulty), num("newGame", newGame)});
    // The level id joins the three numbers, so activity 3, page 1, level 4 gives "3_1_4". Any
    // newGame value other than 1 is reported as "Continue".
    logLevelEnter(format("{0}_{1}_{2}", activityId, page, levelIndex), difficulty, 2,
                  newGame == 1 ? "Play" : "Continue", second, mathInfo);
}

void LogManager::logPostCardWin(int activityId, int page, int levelIndex, int difficulty, int time) {
    send("post_card_win", {num("activityId", activityId), num("page", page), num("levelIndex", levelIndex),
                           num("difficulty", difficulty), num("time", time)});
}

void LogManager::logLevelComplete(const std::string& level_id, int level_type, int cost_time, int difficulty,
                                  int difficultLevel, int used_hint, const MathInfo* mathInfo) {
    std::vector<AnalyticsParam> p = {txt("level_id", level_id), txt("difficulty", getDifficulty(difficulty)),
                                     txt("level_type", getLevelType(level_type)), num("play_sec", cost_time),
                                     txt("stats", StatisticsManager::Instance().toJson().dump()),
                                     num("cur_hint", ProfileManager::Instance().getHintCount()),
                                     num("used_hint", used_hint), num("difficultLevel", difficultLevel)};
    addBoard(p, mathInfo, false);
    send("level_complete", std::move(p));
}

void LogManager::checkRetentionEvent() {
    // RetentionDay holds the last day reported, 0 before the first; once it is 7 there is nothing
    // left to send.
    const int r = LocalStorage::GetInt("RetentionDay", 0);
    if (r > 6) return;
    const int today = TimeUtil::getDayByTs(TimeUtil::getTimeStamp());
    const int c = ProfileManager::Instance().getCreateDay();
    if (c >= today) return;
    int day = 0;
    // With creation on day 100, day 101 reports 2, day 102 reports 3 and day 106 reports 7; other
    // days leave day at 0. The stored value keeps a second call on the same day from repeating the
    // event.
    if (r != 2 && today == c + 1)
        day = 2;
    else if (r != 3 && today == c + 2)
        day = 3;
    else if (today == c + 6)
        day = 7;
    if (day == 0) return;
    logRetention(day);
    LocalStorage::SetInt("RetentionDay", day);
}

void LogManager::logRetention(int day) {
    send(format("d{0}_retention", day), {});
    FacebookManager::Instance().logRetentionEvent(day);
}

} // namespace sl
