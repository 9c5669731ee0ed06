#pragma once
// The analytics seam over LogManager and FirebaseManager. The endless, reset and prop records
// have no reporter yet and keep the null object's log line.
#include "progress/seams/NullSeams.h"

namespace sl {

class AnalyticsService : public IAnalytics {
public:
    void init() override;
    void checkRetentionEvent() override;
    void log(const LevelEnterEvent& e) override;
    void log(const LevelCompleteEvent& e) override;
    void log(const DailyChallengeEnterEvent& e) override;
    void log(const PostCardPlayEvent& e) override;
    void log(const PostCardWinEvent& e) override;
    void log(const EndlessEnterEvent& e) override { _unreported.log(e); }
    void log(const LevelResetEvent& e) override { _unreported.log(e); }
    void log(const LevelPropEvent& e) override { _unreported.log(e); }
    void log(const ItemChangeEvent& e) override;
    void log(const CustomEvent& e) override;

private:
    NullAnalytics _unreported;
};

} // namespace sl
