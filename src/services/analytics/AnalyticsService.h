#pragma once
// The analytics seam over LogManager and FirebaseManager. A record without a reporter yet (the
// endless, reset and prop records) keeps its log line.
#include "progress/seams/IAnalytics.h"

namespace sl {

class AnalyticsService : public IAnalytics {
public:
    void init() override;
    void checkRetentionEvent() override;
    void log(const LogEvent& record) override;
};

} // namespace sl
