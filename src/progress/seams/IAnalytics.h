#pragma once
// Where the profile, the board and the game's flows send their analytics records. The services
// layer implements it over the analytics SDK; until then Seams::analytics() only logs them.
#include "progress/seams/AnalyticsEvents.h"

namespace sl {

class IAnalytics {
public:
    virtual ~IAnalytics() = default;

    virtual void init() = 0;
    virtual void checkRetentionEvent() = 0;

    virtual void log(const LevelEnterEvent& e) = 0;
    virtual void log(const LevelCompleteEvent& e) = 0;
    virtual void log(const DailyChallengeEnterEvent& e) = 0;
    virtual void log(const PostCardPlayEvent& e) = 0;
    virtual void log(const PostCardWinEvent& e) = 0;
    virtual void log(const EndlessEnterEvent& e) = 0;
    virtual void log(const LevelResetEvent& e) = 0;
    virtual void log(const LevelPropEvent& e) = 0;
    virtual void log(const ItemChangeEvent& e) = 0;
    virtual void log(const CustomEvent& e) = 0;
};

} // namespace sl
