#pragma once
// The stored state of the daily challenge's days and months: a day key holds the drawn
// difficulty (1 to 4) or -1 once won; "finishMonth" lists the months whose every day was won.
// The calendar screens are built on top of this later.
#include <string>

#include "foundation/core/Singleton.h"
#include "platform/core/Clock.h"

namespace sl {

class DailyChallengeManager : public Singleton<DailyChallengeManager> {
public:
    static constexpr int startYear = 2023;
    static constexpr int startMonth = 6;

    // "Daily_" + yyyyMMdd of the local date.
    static std::string dayKey(const CivilTime& date);

    bool isLevelFinish(const CivilTime& date) const;
    void setDailyFinish(const std::string& dailyKey, const CivilTime& date);
    void getMonthProgress(const CivilTime& month, int& completeDay, int& totalDays) const;
    void setMonthFinish(const CivilTime& month);
    int getFinishMonth() const;
    void updateDailyProgress(const std::string& dailyKey, int progress);
    int getProgress(const std::string& dailyKey) const;

private:
    friend class Singleton<DailyChallengeManager>;
    DailyChallengeManager() = default;
};

} // namespace sl
