/*
 * Turns the game's analytics records into log text and into the named parameter lists that a
 * reporter sends. Each record builds a tagged, labelled `line`, a bare space-separated `brief`
 * and, for most of them, `events`, which may yield two events in sending order. The enter-type
 * records all go through one `levelEnter` helper, so daily, post-card and endless boards report
 * the same `level_enter` shape and differ in id, level type and enter type. The hint count and the
 * statistics are not fields of the records: they are read from the profile and statistics
 * singletons when `events` runs, so the values sent are those of that moment.
 */
#include "progress/seams/AnalyticsEvents.h"

#include "platform/core/Format.h"
#include "progress/profile/ProfileManager.h"
#include "progress/statistics/StatisticsManager.h"

namespace sl {

namespace analytics {

// Numbers outside 0 to 4, negatives included, take the default branch, so the event still goes
// out. A record whose difficulty was never set holds 0 and therefore reports "guide", not the
// fallback text.
std::string difficultyName(int d) {
    switch (d) {
    case 0: return "guide";
    case 1: return "easy";
    case 2: return "medium";
    case 3: return "hard";
    case 4: return "expert";
    default: return "unknow";
    }
}

// The `events` methods below pass 1, 2 and 3 as literals for daily, post-card and endless boards,
// so renumbering these cases means changing those calls too.
std::string levelTypeName(int t) {
    switch (t) {
    case 0: return "normal";
    case 1: return "daily_challenge";
    case 2: return "post_card";
    case 3: return "endless";
    default: return "unknow";
    }
}

} // namespace analytics

namespace {

using MathInfo = board::MathInfo;

// Widens to 64 bits, so the int fields and counters all travel as one integer parameter type.
LogParam num(const char* name, int64_t v) { return {name, v}; }
// Takes the text by value and moves it on, so a temporary such as a JSON dump is not copied again
// here.
LogParam txt(const char* name, std::string v) { return {name, std::move(v)}; }

// The board figures; the grid only when given, or as empty text when `gridWhenAbsent`.
void addBoard(std::vector<LogParam>& p, const std::optional<MathInfo>& info, bool gridWhenAbsent) {
    // With neither branch taken the key is left out altogether, which a receiver can tell apart
    // from an empty grid.
    if (info)
        p.push_back(txt("grid", info->grid));
    else if (gridWhenAbsent)
        p.push_back(txt("grid", ""));
    // Without figures a default MathInfo stands in, so the four counts below are sent either way
    // and only the grid shows whether a board was given.
    const MathInfo m = info.value_or(MathInfo{});
    p.push_back(num("equations", m.equations));
    p.push_back(num("blank", m.blank));
    p.push_back(num("fill", m.fill));
    p.push_back(num("one_blank_equation", m.one_blank_equation));
}

// Reads the live profile, so a hint spent or granted before `events` is called is already counted.
int hintsOwned() { return ProfileManager::Instance().getHintCount(); }

// Difficulty and level type arrive as numbers and leave as names. The id is free text because each
// mode forms its own: a day key, a joined post-card id or the endless id.
AnalyticsEvent levelEnter(const std::string& levelId, int difficulty, int levelType, const std::string& enterType,
                          int playSec, const std::optional<MathInfo>& info) {
    std::vector<LogParam> p = {txt("level_id", levelId),
                                     txt("difficulty", analytics::difficultyName(difficulty)),
                                     txt("level_type", analytics::levelTypeName(levelType)),
                                     num("cur_hint", hintsOwned()),
                                     txt("enter_type", enterType),
                                     num("play_sec", playSec)};
    // Passing true keeps the grid key present in every level_enter, whatever the caller had.
    addBoard(p, info, true);
    return {"level_enter", std::move(p)};
}

} // namespace

std::string LevelEnterEvent::line() const {
    return format("[LogManager] level_enter id={0} difficult={1} type={2} enter={3} time={4}", levelId, difficult,
                  levelType, enterType, seconds);
}
std::string LevelEnterEvent::brief() const {
    return format("level_enter {0} {1} {2} {3} {4}", levelId, difficult, levelType, enterType, seconds);
}
std::vector<AnalyticsEvent> LevelEnterEvent::events() const {
    return {levelEnter(levelId, difficult, levelType, enterType, seconds, info)};
}

std::string LevelCompleteEvent::line() const {
    return format("[LogManager] level_complete id={0} type={1} time={2} difficult={3} level={4} hints={5}", levelId,
                  levelType, seconds, difficult, difficultLevel, hints);
}
std::string LevelCompleteEvent::brief() const {
    return format("level_complete {0} {1} {2} {3} {4} {5}", levelId, levelType, seconds, difficult, difficultLevel,
                  hints);
}
// `cur_hint` is the stock still owned, while `used_hint` comes from the record. The whole
// statistics object is flattened to one JSON string, so statistics must be updated before this
// call if the finished level is to be included.
std::vector<AnalyticsEvent> LevelCompleteEvent::events() const {
    std::vector<LogParam> p = {txt("level_id", levelId),
                                     txt("difficulty", analytics::difficultyName(difficult)),
                                     txt("level_type", analytics::levelTypeName(levelType)),
                                     num("play_sec", seconds),
                                     txt("stats", StatisticsManager::Instance().toJson().dump()),
                                     num("cur_hint", hintsOwned()),
                                     num("used_hint", hints),
                                     num("difficultLevel", difficultLevel)};
    // Unlike level_enter, a missing board drops the grid key here; the four counts are still sent.
    addBoard(p, info, false);
    return {{"level_complete", std::move(p)}};
}

std::string DailyChallengeEnterEvent::line() const {
    return format("[LogManager] daily_challenge_enter {0} difficult={1} enter={2} time={3}", dayKey, difficult,
                  enterType, seconds);
}
std::string DailyChallengeEnterEvent::brief() const {
    return format("daily_challenge_enter {0} {1} {2} {3}", dayKey, difficult, enterType, seconds);
}
// The same difficulty goes out in two forms: as a number in level_enter_dc and as a name in
// level_enter. With difficulty 2 the first carries 2 and the second "medium". The day key serves
// as the level id.
std::vector<AnalyticsEvent> DailyChallengeEnterEvent::events() const {
    return {{"level_enter_dc", {txt("key", dayKey), num("difficulty", difficult)}},
            levelEnter(dayKey, difficult, 1, enterType, seconds, info)};
}

std::string PostCardPlayEvent::line() const {
    return format("[LogManager] post_card_play {0}_{1}_{2} difficult={3} new={4} time={5}", activityId, page, level,
                  difficult, isNew ? 1 : 0, seconds);
}
std::string PostCardPlayEvent::brief() const {
    return format("post_card_play {0} {1} {2} {3} {4} {5}", activityId, page, level, difficult, isNew ? 1 : 0,
                  seconds);
}
// The three position numbers are sent separately in the first event and joined as the level id in
// the second: activity 3, page 0, level 4 gives "3_0_4". `isNew` likewise becomes 1 or 0 first,
// then "Play" or "Continue".
std::vector<AnalyticsEvent> PostCardPlayEvent::events() const {
    return {{"post_card_play",
             {num("activityId", activityId), num("page", page), num("levelIndex", level), num("difficulty", difficult),
              num("newGame", isNew ? 1 : 0)}},
            levelEnter(format("{0}_{1}_{2}", activityId, page, level), difficult, 2, isNew ? "Play" : "Continue",
                       seconds, info)};
}

std::string PostCardWinEvent::line() const {
    return format("[LogManager] post_card_win {0}_{1}_{2} difficult={3} time={4}", activityId, page, level, difficult,
                  seconds);
}
std::string PostCardWinEvent::brief() const {
    return format("post_card_win {0} {1} {2} {3} {4}", activityId, page, level, difficult, seconds);
}
// Keeps the position as separate numbers under the same keys as post_card_play, so the two events
// can be matched; the time is sent under "time", not "play_sec".
std::vector<AnalyticsEvent> PostCardWinEvent::events() const {
    return {{"post_card_win",
             {num("activityId", activityId), num("page", page), num("levelIndex", level), num("difficulty", difficult),
              num("time", seconds)}}};
}

std::string EndlessEnterEvent::line() const {
    return format("[LogManager] endless_enter stage={0} score={1} difficult={2} new={3} time={4}", stage, score,
                  difficult, isNew ? 1 : 0, seconds);
}
std::string EndlessEnterEvent::brief() const {
    return format("endless_enter {0} {1} {2} {3} {4}", stage, score, difficult, isNew ? 1 : 0, seconds);
}
// The number is keyed "difficult" in the first event, while level_enter carries its name under
// "difficulty". Stage and score appear only in the first.
std::vector<AnalyticsEvent> EndlessEnterEvent::events() const {
    return {{"endless_enter",
             {num("stage", stage), num("score", score), num("difficult", difficult), num("newGame", isNew ? 1 : 0)}},
            levelEnter(levelId, difficult, 3, isNew ? "Play" : "Continue", seconds, info)};
}

namespace {
// Shared by the win and error records, which differ only in event name. It is a template because
// the two structs have no common base; R needs the fields stage, difficult, seconds, life and
// tryTime.
template <class R> std::vector<AnalyticsEvent> endlessRunEvents(const char* name, const R& r) {
    return {{name,
             {num("stage", r.stage), num("difficult", r.difficult), num("time", r.seconds), num("life", r.life),
              num("tryTime", r.tryTime)}}};
}
} // namespace

std::string EndlessWinEvent::line() const {
    return format("[LogManager] endless_win stage={0} difficult={1} time={2} life={3} try={4}", stage, difficult,
                  seconds, life, tryTime);
}
std::string EndlessWinEvent::brief() const {
    return format("endless_win {0} {1} {2} {3} {4}", stage, difficult, seconds, life, tryTime);
}
std::vector<AnalyticsEvent> EndlessWinEvent::events() const { return endlessRunEvents("endless_win", *this); }

std::string EndlessErrorEvent::line() const {
    return format("[LogManager] endless_error stage={0} difficult={1} time={2} life={3} try={4}", stage, difficult,
                  seconds, life, tryTime);
}
std::string EndlessErrorEvent::brief() const {
    return format("endless_error {0} {1} {2} {3} {4}", stage, difficult, seconds, life, tryTime);
}
std::vector<AnalyticsEvent> EndlessErrorEvent::events() const { return endlessRunEvents("endless_error", *this); }

std::string EndlessCompleteEvent::line() const {
    return format("[LogManager] endless_compete stage={0} score={1} maxStage={2} maxScore={3}", curStage, curScore,
                  maxStage, maxScore);
}
std::string EndlessCompleteEvent::brief() const {
    return format("endless_compete {0} {1} {2} {3}", curStage, curScore, maxStage, maxScore);
}
std::vector<AnalyticsEvent> EndlessCompleteEvent::events() const {
    return {{"endless_compete",
             {num("curStage", curStage), num("curScore", curScore), num("maxStage", maxStage),
              num("maxScore", maxScore)}}};
}

std::string LevelResetEvent::line() const {
    return format("[LogManager] level_reset level={0} difficult={1} type={2}", levelId, difficult, levelType);
}
std::string LevelResetEvent::brief() const { return format("level_reset {0} {1} {2}", levelId, difficult, levelType); }

std::string LevelPropEvent::line() const {
    return format("[LogManager] level_prop id={0} prop={1} type={2} difficult={3}", levelId, propId, levelType,
                  difficult);
}
// Leaves out the level id, which only `line` shows.
std::string LevelPropEvent::brief() const { return format("level_prop {0} {1} {2}", propId, levelType, difficult); }

std::string ItemChangeEvent::line() const {
    return format("[ProfileManager] item_change {0} {1} left={2} change={3} param={4}", itemType, reason, leftNum,
                  changeNum, param);
}
// Carries the signed change but not the count left or the param, which are found in `line`.
std::string ItemChangeEvent::brief() const { return format("item_change {0} {1} {2}", itemType, reason, changeNum); }
std::vector<AnalyticsEvent> ItemChangeEvent::events() const {
    std::vector<LogParam> p = {txt("item_type", itemType), txt("reason", reason), num("left_num", leftNum),
                                     num("change_num", changeNum)};
    // "shop#12#x" gives param1 "shop" and param2 "12"; whatever follows a second "#" is dropped.
    const auto hash = param.find('#');
    // Without a "#" `hash` is npos, and substr then takes the whole text, so param1 is always
    // sent, empty for an empty param.
    p.push_back(txt("param1", param.substr(0, hash)));
    // The guard matters because npos + 1 wraps to 0, which would send the first piece again as
    // param2. A trailing "#", as in "shop#", still sends param2, as empty text.
    if (hash != std::string::npos) {
        const auto rest = param.substr(hash + 1);
        p.push_back(txt("param2", rest.substr(0, rest.find('#'))));
    }
    return {{"item_change", std::move(p)}};
}

std::string CustomEvent::line() const { return "[ProfileManager] event " + name; }
std::string CustomEvent::brief() const { return "event " + name; }
// The record's name becomes the event name itself, with an empty parameter list.
std::vector<AnalyticsEvent> CustomEvent::events() const { return {{name, {}}}; }

} // namespace sl
