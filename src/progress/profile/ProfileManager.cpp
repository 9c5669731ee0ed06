/*
 * Holds the player's progress in memory and mirrors it to LocalStorage, one key per value.
 * initDataFromLocal() has to run first: the counting methods add to the field in memory and store
 * the sum, so without the load they would overwrite real progress with a count from the default.
 * After that most setters change field and key together, and the endless stage and score are also
 * passed to the statistics. The auto-submit and ad-removal flags have no field here and are read
 * from storage on each use.
 */
#include "progress/profile/ProfileManager.h"

#include "foundation/core/LocalStorage.h"
#include "foundation/core/TimeUtil.h"
#include "progress/seams/Seams.h"
#include "progress/statistics/StatisticsManager.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"

namespace sl {

namespace {

// No counter gets near this by play; above it the next increment could overflow.
constexpr int kMaxCount = 1'000'000'000;

// A stored number outside what the game can have written is damage, not progress: it is logged
// and the default stands in, and the stored value is left for the next setter to replace.
int readInt(const char* key, int def, int minValue, int maxValue = kMaxCount) {
    const int v = LocalStorage::GetInt(key, def);
    // For example, "level" has a minimum of 1, so a stored 0 is read as 1, and "autoCheck" allows
    // 0 to 1, so a stored 7 is read as 1.
    if (v < minValue || v > maxValue) {
        Log::warning(format("[ProfileManager] stored \"{0}\" = {1} is out of range; using {2}", key, v, def));
        return def;
    }
    return v;
}

} // namespace

void ProfileManager::initDataFromLocal() {
    auto& d = _profileData;
    d._curLevel = readInt("level", 1, 1);
    d._easyLv = readInt("easyLv", 0, 0);
    d._mediumLv = readInt("mediumLv", 0, 0);
    d._hardLv = readInt("hardLv", 0, 0);
    d._expertLv = readInt("expertLv", 0, 0);
    d._reviveTimes = readInt("reviveTimes", 0, 0);
    d._hintCount = LocalStorage::GetInt("hintCount", 0); // may be negative (the board tests > 0)
    d._rateUsLevel = LocalStorage::GetInt("rateus_level", 5);
    // -1 means that no login day is stored, so it must pass the range check; initAdsPopTimes()
    // tests for it.
    d._lastLoginDay = readInt("lastLoginDay", -1, -1);
    d._adsPopTimes = readInt("adsPopTimes", 0, 0);
    d._createDay = readInt("createDay", 0, 0);
    d._autoCheck = readInt("autoCheck", 1, 0, 1);
    d._endlessLife = LocalStorage::GetInt("lifeCount", 0); // a revive may take it through 0
    d._endlessStage = readInt("endlessStage", 0, 0);
    d._endlessScore = readInt("endlessScore", 0, 0);

    // 0 is the default and means that no creation day is stored. The profile is then stamped and
    // the creation event logged; a stored day other than 0 sends later starts to the other branch.
    if (d._createDay == 0) {
        // Day and time come from one reading of the clock, so they cannot fall on different sides
        // of midnight.
        const int64_t now = TimeUtil::getTimeStamp();
        d._createDay = TimeUtil::getDayByTs(now);
        d._createTime = std::to_string(now);
        LocalStorage::SetInt("createDay", d._createDay);
        LocalStorage::SetString("createTime", d._createTime);
        Seams::analytics().log(CustomEvent{"user_create"});
    } else {
        d._createTime = LocalStorage::GetStringWithin("createTime", 32, ""); // milliseconds, as digits
    }
    // Comes last because it needs the loaded login day and may replace the loaded pop count.
    initAdsPopTimes();
}

void ProfileManager::initAdsPopTimes() {
    const auto& d = _profileData;
    if (d._lastLoginDay == -1) return;
    // Compares day numbers, not hours: last login on day 100 and today 101 resets the count, while
    // the same day, or a clock set back to day 99, keeps it. The login day itself is not changed
    // here.
    if (TimeUtil::getDayByTs(TimeUtil::getTimeStamp()) - d._lastLoginDay >= 1) setAdsPopTimes(0);
}

void ProfileManager::addCurLevel() {
    ++_profileData._curLevel;
    LocalStorage::SetInt("level", _profileData._curLevel);
}

// Difficulty 1 and any unknown value give the easy count, unlike counterOf(), which answers null
// for unknown values.
int ProfileManager::getLevelByDifficult(int difficult) const {
    switch (difficult) {
    case 2: return _profileData._mediumLv;
    case 3: return _profileData._hardLv;
    case 4: return _profileData._expertLv;
    default: return _profileData._easyLv;
    }
}

// Points into _profileData so that the caller can change the count in place. Null, for anything
// outside 1 to 4, tells the caller to change nothing.
int* ProfileManager::counterOf(int difficult) {
    switch (difficult) {
    case 1: return &_profileData._easyLv;
    case 2: return &_profileData._mediumLv;
    case 3: return &_profileData._hardLv;
    case 4: return &_profileData._expertLv;
    default: return nullptr;
    }
}

namespace {
// Expert is the default branch; both callers have already left on a null counter, so only 1 to 4
// arrive here. The keys must pair with the fields of counterOf() and with those read at the start.
const char* counterKey(int difficult) {
    switch (difficult) {
    case 1: return "easyLv";
    case 2: return "mediumLv";
    case 3: return "hardLv";
    default: return "expertLv";
    }
}
} // namespace

int ProfileManager::addLevelByDifficult(int difficult) {
    int* counter = counterOf(difficult);
    // An unknown difficulty stores nothing and answers 1.
    if (!counter) return 1;
    // With a count of 5, the field and the key become 6; difficulties 1 and 2 return 5, while 3
    // and 4 return 6.
    const int before = (*counter)++;
    LocalStorage::SetInt(counterKey(difficult), *counter);
    // Easy and medium report the count before the win, hard and expert the count after it.
    return difficult <= 2 ? before : *counter;
}

void ProfileManager::debugSetLevelByDifficult(int difficult, int level) {
    int* counter = counterOf(difficult);
    if (!counter) return;
    *counter = level;
    LocalStorage::SetInt(counterKey(difficult), level);
}

// A negative count spends hints, and the total is not held at 0. The event carries the new total
// and then the change: 5 hints with a count of -1 are logged as 4 and -1.
void ProfileManager::addHintCount(int count, const std::string& reason, const std::string& param) {
    _profileData._hintCount += count;
    LocalStorage::SetInt("hintCount", _profileData._hintCount);
    Seams::analytics().log(ItemChangeEvent{"hint", reason, _profileData._hintCount, count, param});
}

void ProfileManager::setLifeCount(int count) {
    _profileData._endlessLife = count;
    LocalStorage::SetInt("lifeCount", count);
}

// Has no lower limit: 3 lives at a cost of 1 leave 2, and the count may pass below 0, which the
// load accepts.
void ProfileManager::costLife(int count) { setLifeCount(_profileData._endlessLife - count); }

void ProfileManager::setEndlessStage(int stage) {
    _profileData._endlessStage = stage;
    LocalStorage::SetInt("endlessStage", stage);
    StatisticsManager::Instance().setEndlessCurLevel(stage);
}

void ProfileManager::setEndlessScore(int score) {
    _profileData._endlessScore = score;
    LocalStorage::SetInt("endlessScore", score);
    StatisticsManager::Instance().setEndlessCurScore(score);
}

// Removes the saved endless data before setting the starting values: 3 lives, stage 1, score 0.
void ProfileManager::endlessNewGame() {
    LocalStorage::DeleteKey("endless");
    LocalStorage::DeleteKey("endlessEquation");
    setLifeCount(3);
    // The run is counted before the stage is set: setting a stage while no run was ever counted
    // counts one itself, which would make the very first run count twice.
    StatisticsManager::Instance().endlessNewLevel();
    setEndlessStage(1);
    setEndlessScore(0);
}

// Resets like endlessNewGame(), but leaves the stage at 0 and does not call endlessNewLevel(), as
// no new run begins here.
void ProfileManager::endlessClearCurData() {
    LocalStorage::DeleteKey("endless");
    LocalStorage::DeleteKey("endlessEquation");
    setLifeCount(3);
    setEndlessStage(0);
    setEndlessScore(0);
}

void ProfileManager::switchAutoCheck() {
    // Turns 0 into 1 and 1 into 0; the load has already limited the value to these two.
    _profileData._autoCheck = (_profileData._autoCheck + 1) % 2;
    LocalStorage::SetInt("autoCheck", _profileData._autoCheck);
}

void ProfileManager::switchAutoSubmit() {
    // Any stored value other than 1 counts as off and is switched to 1.
    const int v = LocalStorage::GetInt("autoSubmit", 0);
    LocalStorage::SetInt("autoSubmit", v == 1 ? 0 : 1);
}

bool ProfileManager::getRemoveAdFlag() const { return LocalStorage::GetInt("remove_ad", 0) == 1; }

void ProfileManager::setRmoveAdFlag() { LocalStorage::SetInt("remove_ad", 1); }

void ProfileManager::setAdsPopTimes(int times) {
    _profileData._adsPopTimes = times;
    LocalStorage::SetInt("adsPopTimes", times);
}

void ProfileManager::setReviveTimes() {
    ++_profileData._reviveTimes;
    LocalStorage::SetInt("reviveTimes", _profileData._reviveTimes);
}

void ProfileManager::initReviveTimes() {
    _profileData._reviveTimes = 0;
    LocalStorage::SetInt("reviveTimes", 0);
}

// The day must use the numbering of TimeUtil::getDayByTs(), because initAdsPopTimes() subtracts it
// from today's number.
void ProfileManager::setLastLoginDay(int day) {
    _profileData._lastLoginDay = day;
    LocalStorage::SetInt("lastLoginDay", day);
}

void ProfileManager::setRateusLevel(int level) {
    _profileData._rateUsLevel = level;
    LocalStorage::SetInt("rateus_level", level);
}

// Writes the loaded profile to the log as one line of JSON; nothing is stored or changed. Flags
// that live only in storage are not part of it, and a new profile field has to be added here by
// hand to show up.
void ProfileManager::updateProfile() const {
    const auto& d = _profileData;
    OrderedJson j;
    j["_curLevel"] = d._curLevel;
    j["_easyLv"] = d._easyLv;
    j["_mediumLv"] = d._mediumLv;
    j["_hardLv"] = d._hardLv;
    j["_expertLv"] = d._expertLv;
    j["_reviveTimes"] = d._reviveTimes;
    j["_hintCount"] = d._hintCount;
    j["_rateUsLevel"] = d._rateUsLevel;
    j["_lastLoginDay"] = d._lastLoginDay;
    j["_adsPopTimes"] = d._adsPopTimes;
    j["_createDay"] = d._createDay;
    j["_createTime"] = d._createTime;
    j["_autoCheck"] = d._autoCheck;
    j["_endlessLife"] = d._endlessLife;
    j["_endlessStage"] = d._endlessStage;
    j["_endlessScore"] = d._endlessScore;
    Log::info(j.dump());
}

} // namespace sl
