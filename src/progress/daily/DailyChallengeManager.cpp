/*
 * Keeps the results of daily games in local storage and works out from them when a month is
 * complete. Nothing is cached: each question reads storage again. Winning a day writes its mark,
 * recounts the month and, when no day is missing, adds the month to a JSON list.
 */
#include "progress/daily/DailyChallengeManager.h"

#include "foundation/core/LocalStorage.h"
#include "foundation/core/TimeUtil.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"

namespace sl {

namespace {

constexpr const char* kFinishMonth = "finishMonth";

// Subtracts the first of this month from the first of the next: February 2024 gives 29, and
// December takes January of the following year and gives 31.
int daysInMonth(int year, int month) {
    const int next = month == 12 ? 1 : month + 1;
    const int nextYear = month == 12 ? year + 1 : year;
    return static_cast<int>(Clock::daysFromCivil(nextYear, next, 1) - Clock::daysFromCivil(year, month, 1));
}

// The stored month list; damaged text is logged and read as no months.
Json readFinishMonth() {
    const std::string text = LocalStorage::GetString(kFinishMonth, "");
    if (text.empty()) return Json::object();
    std::string err;
    auto j = json::parse(text, json::limits::StoredValue, &err);
    if (!j || !j->is_object()) {
        Log::warning("[DailyChallengeManager] stored \"finishMonth\" is not a JSON object; read as empty" +
                     (err.empty() ? std::string() : " (" + err + ")"));
        return Json::object();
    }
    return *j;
}

} // namespace

std::string DailyChallengeManager::dayKey(const CivilTime& date) { return "Daily_" + TimeUtil::dateKey(date); }

bool DailyChallengeManager::isLevelFinish(const CivilTime& date) const {
    // A missing day reads as 0 and a drawn difficulty is positive, so only the stored -1 passes.
    return LocalStorage::GetInt(dayKey(date), 0) < 0;
}

// dailyKey must be the dayKey() of date, since the recount builds its keys from the date. The mark
// is stored first so that the recount includes it: the last open day of June gives 30 of 30.
void DailyChallengeManager::setDailyFinish(const std::string& dailyKey, const CivilTime& date) {
    LocalStorage::SetInt(dailyKey, -1);
    LocalStorage::DeleteKey(dailyKey + "_progress");
    int complete = 0, total = 0;
    getMonthProgress(date, complete, total);
    if (complete == total) setMonthFinish(date);
}

void DailyChallengeManager::getMonthProgress(const CivilTime& month, int& completeDay, int& totalDays) const {
    totalDays = daysInMonth(month.year, month.month);
    completeDay = 0;
    for (int d = 1; d <= totalDays; ++d) {
        CivilTime day;
        day.year = month.year;
        day.month = month.month;
        day.day = d;
        if (isLevelFinish(day)) ++completeDay;
    }
}

void DailyChallengeManager::setMonthFinish(const CivilTime& month) {
    Json j = readFinishMonth();
    // The key looks like "2024-02". Entering a month twice leaves one key, so getFinishMonth(),
    // which counts keys, does not grow.
    j[format("{0}-{1}", month.year, pad2(month.month))] = 1;
    LocalStorage::SetString(kFinishMonth, j.dump());
}

int DailyChallengeManager::getFinishMonth() const { return static_cast<int>(readFinishMonth().size()); }

void DailyChallengeManager::updateDailyProgress(const std::string& dailyKey, int progress) {
    LocalStorage::SetInt(dailyKey + "_progress", progress);
}

// -1 means that no progress is stored, as after a win; 0 is a real value.
int DailyChallengeManager::getProgress(const std::string& dailyKey) const {
    return LocalStorage::GetInt(dailyKey + "_progress", -1);
}

} // namespace sl
