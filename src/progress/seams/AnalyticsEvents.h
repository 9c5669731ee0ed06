#pragma once
// The analytics records the game raises, one plain struct per event (see LogEvent.h for what a
// record says of itself). Their fields are the event's own parameters; the common ones are
// added as the record is sent. Records without `events` have no reporter yet.
#include <optional>
#include <string>
#include <vector>

#include "progress/seams/LogEvent.h"
#include "rules/MathInfo.h"

namespace sl {

namespace analytics {
// "guide", "easy", "medium", "hard", "expert"; anything else "unknow".
std::string difficultyName(int difficulty);
// "normal", "daily_challenge", "post_card", "endless"; anything else "unknow".
std::string levelTypeName(int levelType);
} // namespace analytics

// "level_enter"; no board figures send an empty grid.
struct LevelEnterEvent {
    std::string levelId;
    int difficult = 0;
    int levelType = 0;
    std::string enterType;
    int seconds = 0;
    std::optional<board::MathInfo> info;

    std::string line() const;
    std::string brief() const;
    std::vector<AnalyticsEvent> events() const;
};

// "level_complete"; no board figures send no grid.
struct LevelCompleteEvent {
    std::string levelId;
    int levelType = 0;
    int seconds = 0;
    int difficult = 0;
    int difficultLevel = 0;
    int hints = 0;
    std::optional<board::MathInfo> info;

    std::string line() const;
    std::string brief() const;
    std::vector<AnalyticsEvent> events() const;
};

// "level_enter_dc", then "level_enter" as a daily board.
struct DailyChallengeEnterEvent {
    std::string dayKey;
    int difficult = 0;
    std::string enterType;
    int seconds = 0;
    std::optional<board::MathInfo> info;

    std::string line() const;
    std::string brief() const;
    std::vector<AnalyticsEvent> events() const;
};

// "post_card_play", then "level_enter" as a post-card board.
struct PostCardPlayEvent {
    int activityId = 0;
    int page = 0;
    int level = 0;
    int difficult = 0;
    bool isNew = false;
    int seconds = 0;
    std::optional<board::MathInfo> info;

    std::string line() const;
    std::string brief() const;
    std::vector<AnalyticsEvent> events() const;
};

// "post_card_win"
struct PostCardWinEvent {
    int activityId = 0;
    int page = 0;
    int level = 0;
    int difficult = 0;
    int seconds = 0;

    std::string line() const;
    std::string brief() const;
    std::vector<AnalyticsEvent> events() const;
};

// "endless_enter", then "level_enter" as an endless board (its id the endless start count).
struct EndlessEnterEvent {
    int stage = 0;
    int score = 0;
    int difficult = 0;
    bool isNew = false;
    int seconds = 0;
    std::optional<board::MathInfo> info;
    std::string levelId;

    std::string line() const;
    std::string brief() const;
    std::vector<AnalyticsEvent> events() const;
};

// "endless_win" (the next stage has started) and "endless_error" (a wrong submit): the run as it
// stands then.
struct EndlessWinEvent {
    int stage = 0;
    int difficult = 0;
    int seconds = 0;
    int life = 0;
    int tryTime = 0;

    std::string line() const;
    std::string brief() const;
    std::vector<AnalyticsEvent> events() const;
};

struct EndlessErrorEvent {
    int stage = 0;
    int difficult = 0;
    int seconds = 0;
    int life = 0;
    int tryTime = 0;

    std::string line() const;
    std::string brief() const;
    std::vector<AnalyticsEvent> events() const;
};

// "endless_compete": the run's final result, its stage and score and the bests shown with them.
struct EndlessCompleteEvent {
    int curStage = 0;
    int curScore = 0;
    int maxStage = 0;
    int maxScore = 0;

    std::string line() const;
    std::string brief() const;
    std::vector<AnalyticsEvent> events() const;
};

// "level_reset"
struct LevelResetEvent {
    int levelId = 0;
    int difficult = 0;
    int levelType = 0;

    std::string line() const;
    std::string brief() const;
};

// "level_prop"
struct LevelPropEvent {
    std::string levelId;
    int propId = 0;
    int levelType = 0;
    int difficult = 0;

    std::string line() const;
    std::string brief() const;
};

// "item_change": the count now owned and the signed change; `param` splits at "#" into
// param1 and, when there is a second piece, param2.
struct ItemChangeEvent {
    std::string itemType;
    std::string reason;
    int leftNum = 0;
    int changeNum = 0;
    std::string param;

    std::string line() const;
    std::string brief() const;
    std::vector<AnalyticsEvent> events() const;
};

// An event without parameters of its own ("user_create").
struct CustomEvent {
    std::string name;

    std::string line() const;
    std::string brief() const;
    std::vector<AnalyticsEvent> events() const;
};

} // namespace sl
