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
    // Any record of AnalyticsEvents.h.
    virtual void log(const LogEvent& record) = 0;
};

} // namespace sl
