#pragma once
// The analytics records the game raises, one plain struct per event. Their fields are the
// event's own parameters; the common ones are added by the analytics layer.
#include <string>

#include "rules/MathInfo.h"

namespace sl {

struct LevelEnterEvent {
    std::string levelId;
    int difficult = 0;
    int levelType = 0;
    std::string enterType;
    int seconds = 0;
    board::MathInfo info;
};

struct LevelCompleteEvent {
    std::string levelId;
    int levelType = 0;
    int seconds = 0;
    int difficult = 0;
    int difficultLevel = 0;
    int hints = 0;
    board::MathInfo info;
};

struct DailyChallengeEnterEvent {
    std::string dayKey;
    int difficult = 0;
    std::string enterType;
    int seconds = 0;
    board::MathInfo info;
};

struct PostCardPlayEvent {
    int activityId = 0;
    int page = 0;
    int level = 0;
    int difficult = 0;
    bool isNew = false;
    int seconds = 0;
    board::MathInfo info;
};

struct PostCardWinEvent {
    int activityId = 0;
    int page = 0;
    int level = 0;
    int difficult = 0;
    int seconds = 0;
};

struct EndlessEnterEvent {
    int stage = 0;
    int score = 0;
    int difficult = 0;
    bool isNew = false;
    int seconds = 0;
    board::MathInfo info;
};

// "level_reset"
struct LevelResetEvent {
    int levelId = 0;
    int difficult = 0;
    int levelType = 0;
};

// "level_prop"
struct LevelPropEvent {
    std::string levelId;
    int propId = 0;
    int levelType = 0;
    int difficult = 0;
};

// "item_change": the count now owned and the signed change.
struct ItemChangeEvent {
    std::string itemType;
    std::string reason;
    int leftNum = 0;
    int changeNum = 0;
    std::string param;
};

// An event without parameters of its own ("user_create").
struct CustomEvent {
    std::string name;
};

} // namespace sl
