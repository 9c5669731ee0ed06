#pragma once
// The game's only entry for analytics events, as far as the profile, the main screen and the
// boards call it so far. Each operation builds its record (AnalyticsEvents.h), and each event of
// a record goes to the analytics SDK at once with the four common parameters and its own; the
// queue before the SDK is ready and the full set of records come with the analytics reporter.
#include <string>
#include <vector>

#include "rules/MathInfo.h"
#include "foundation/core/Singleton.h"
#include "platform/sdk/Analytics.h"
#include "progress/seams/LogEvent.h"

namespace sl {

class LogManager : public Singleton<LogManager> {
public:
    using MathInfo = board::MathInfo;

    static std::string getDifficulty(int difficulty);
    static std::string getLevelType(int levelType);

    void logCustomEvent(const std::string& eventName);
    void logItemChange(const std::string& item_type, const std::string& reason, int left_num, int change_num,
                       const std::string& param);
    void logLevelEnter(const std::string& level_id, int difficulty, int level_type, const std::string& enter_type,
                       int play_sec, const MathInfo* mathInfo);
    void logDailyChallengeEnter(const std::string& key, int difficulty, const std::string& enter_type, int second,
                                const MathInfo* mathInfo);
    void logPostCardPlay(int activityId, int page, int levelIndex, int difficulty, int newGame, int second,
                         const MathInfo* mathInfo);
    void logPostCardWin(int activityId, int page, int levelIndex, int difficulty, int time);
    void logLevelComplete(const std::string& level_id, int level_type, int cost_time, int difficulty,
                          int difficultLevel, int used_hint, const MathInfo* mathInfo);
    void checkRetentionEvent();
    void logRetention(int day);

    // The four common parameters as they are now.
    static std::vector<AnalyticsParam> commonParams();
    // One event with the common parameters before its own.
    void send(const AnalyticsEvent& event);

private:
    friend class Singleton<LogManager>;
    LogManager() = default;
    void send(const std::string& eventName, std::vector<AnalyticsParam> own);
    void sendAll(const LogEvent& record);
};

} // namespace sl
