/*
 * Keeps play statistics in memory and in local storage together. init loads the stored values
 * through a range check; after that the enter and complete methods work from the values in memory
 * and write each change back through put or putClassic. init therefore has to run before the first
 * change, or counting would start from 0 and overwrite what was stored. Per-difficulty figures
 * live in maps under patterned keys, the others in plain fields whose names are also their keys.
 * The per-mode methods feed the shared start and completion totals, which clearing a mode leaves
 * alone.
 */
#include "progress/statistics/StatisticsManager.h"

#include <cmath>

#include "foundation/core/LocalStorage.h"
#include "foundation/core/TimeUtil.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"

namespace sl {

namespace {

// The placeholder takes the difficulty, so kWin with 3 gives "classic_3_levelWin". Loading and
// saving share these patterns; changing one leaves the values already stored under the old key
// unread.
constexpr const char* kLevel = "classic_{0}_level";
constexpr const char* kWin = "classic_{0}_levelWin";
constexpr const char* kFast = "classic_{0}_fast";
constexpr const char* kAverage = "classic_{0}_average";

// No count or time gets near this by play; above it the next increment could overflow.
constexpr int kMaxCount = 1'000'000'000;

// Every statistic is a count or a time and cannot be negative; a negative stored value is damage
// (and a negative win count would make the average's divisor zero), so it reads as 0. So does
// one too large to count on from.
int readCount(const std::string& key) {
    const int v = LocalStorage::GetInt(key, 0);
    // The limit itself is still accepted. The damaged value stays in storage until the next change
    // to this statistic overwrites it.
    if (v < 0 || v > kMaxCount) {
        Log::warning(format("[StatisticsManager] stored \"{0}\" = {1} is out of range; using 0", key, v));
        return 0;
    }
    return v;
}

// The running mean over w earlier wins of mean a, truncated toward zero.
int nextAverage(int w, int a, int time) {
    // An average of 0 means no time has been recorded yet, so the first time becomes the average
    // whatever w says.
    if (a == 0) return time;
    // Two wins averaging 100 followed by a time of 50 give (50 + 200) / 3 = 83. The 64-bit product
    // is needed because w * a can exceed an int even when both are within kMaxCount.
    return static_cast<int>((static_cast<int64_t>(time) + static_cast<int64_t>(w) * a) / (static_cast<int64_t>(w) + 1));
}

} // namespace

std::string StatisticsManager::classicKey(const char* pattern, int difficult) { return format(pattern, difficult); }

// Changes go through here so that field and storage stay equal; assigning a field directly would
// last only until the next init.
void StatisticsManager::put(int& field, const char* key, int value) {
    field = value;
    LocalStorage::SetInt(key, value);
}

// The difficulty should stay within 1 to 4, as init loads no others back.
void StatisticsManager::putClassic(std::map<int, int>& m, const char* pattern, int d, int value) {
    m[d] = value;
    LocalStorage::SetInt(classicKey(pattern, d), value);
}

// Clearing the maps first makes a repeated call drop every old entry and mirror storage again.
void StatisticsManager::init() {
    classicLevel.clear();
    classicLevelWin.clear();
    classicLevelFastTime.clear();
    classicLevelAverage.clear();
    for (int d = 1; d <= 4; ++d) {
        classicLevel[d] = readCount(classicKey(kLevel, d));
        classicLevelWin[d] = readCount(classicKey(kWin, d));
        classicLevelFastTime[d] = readCount(classicKey(kFast, d));
        classicLevelAverage[d] = readCount(classicKey(kAverage, d));
    }
    dailyCurStreak = readCount("dailyCurStreak");
    dailyMaxStreak = readCount("dailyMaxStreak");
    dailyLevel = readCount("dailyLevel");
    dailyLevelWin = readCount("dailyLevelWin");
    dailyLevelWinNoMistake = readCount("dailyLevelWinNoMistake");
    dailyLevelFastTime = readCount("dailyLevelFastTime");
    dailyLevelAverage = readCount("dailyLevelAverage");
    endlessLevel = readCount("endlessLevel");
    endlessMaxLevel = readCount("endlessMaxLevel");
    endlessCurLevel = readCount("endlessCurLevel");
    endlessMaxScore = readCount("endlessMaxScore");
    endlessCurScore = readCount("endlessCurScore");
    totalStartLevels = readCount("totalStartLevels");
    totalCompleteLevels = readCount("totalCompleteLevels");
    normalStartLevels = readCount("normalStartLevels");
    dailyChallengeStartLevels = readCount("dailyChallengeStartLevels");
    postCardStartLevels = readCount("postCardStartLevels");
    endlessStartLevels = readCount("endlessStartLevels");
    normalWinLevels = readCount("normalWinLevels");
}

void StatisticsManager::classicLevelEnter(int difficult) {
    putClassic(classicLevel, kLevel, difficult, entry(classicLevel, difficult) + 1);
    addStartLevels(0);
}

// Takes the win count and average as they were before this win, since nextAverage weighs the old
// average by the earlier wins only. Passing the raised count would give the old average too much
// weight.
void StatisticsManager::classicLevelComplete(int difficult, int time) {
    const int w = entry(classicLevelWin, difficult);
    const int a = entry(classicLevelAverage, difficult);
    putClassic(classicLevelAverage, kAverage, difficult, nextAverage(w, a, time));
    putClassic(classicLevelWin, kWin, difficult, w + 1);
    // Keeps games started from falling below games won, which would push the win rate over 100%.
    // If the figures are cleared during a game, winning it would otherwise leave 1 win in 0 games;
    // this raises the games to 1.
    if (entry(classicLevel, difficult) < w + 1) putClassic(classicLevel, kLevel, difficult, w + 1);
    const int fast = entry(classicLevelFastTime, difficult);
    // A fastest time of 0 stands for none yet, so without the first test no real time could ever
    // replace it.
    if (fast == 0 || fast > time) putClassic(classicLevelFastTime, kFast, difficult, time);
    put(totalCompleteLevels, "totalCompleteLevels", totalCompleteLevels + 1);
    put(normalWinLevels, "normalWinLevels", normalWinLevels + 1);
}

// Writes zeros rather than removing the keys. normalStartLevels and normalWinLevels still count
// the cleared games.
void StatisticsManager::clearClassicData(int difficult) {
    putClassic(classicLevel, kLevel, difficult, 0);
    putClassic(classicLevelWin, kWin, difficult, 0);
    putClassic(classicLevelFastTime, kFast, difficult, 0);
    putClassic(classicLevelAverage, kAverage, difficult, 0);
}

void StatisticsManager::dailyLevelEnter() {
    put(dailyLevel, "dailyLevel", dailyLevel + 1);
    addStartLevels(1);
}

// The average is updated before the win count, and w holds the count from before this win. A win
// with a mistake still counts for wins, times and streak, but not for the no-mistake figure.
void StatisticsManager::dailyLevelComplete(bool mistake, int time) {
    const int w = dailyLevelWin;
    put(dailyLevelAverage, "dailyLevelAverage", nextAverage(w, dailyLevelAverage, time));
    put(dailyLevelWin, "dailyLevelWin", w + 1);
    if (!mistake) put(dailyLevelWinNoMistake, "dailyLevelWinNoMistake", dailyLevelWinNoMistake + 1);
    if (dailyLevelFastTime == 0 || dailyLevelFastTime > time) put(dailyLevelFastTime, "dailyLevelFastTime", time);
    put(dailyCurStreak, "dailyCurStreak", dailyCurStreak + 1);
    // Must follow the streak's increment: with current and best both at 4, the win makes the
    // current 5 and then the best 5.
    if (dailyMaxStreak < dailyCurStreak) put(dailyMaxStreak, "dailyMaxStreak", dailyCurStreak);
    put(totalCompleteLevels, "totalCompleteLevels", totalCompleteLevels + 1);
}

// The best streak is kept.
void StatisticsManager::clearDailyStreak() { put(dailyCurStreak, "dailyCurStreak", 0); }

// Every call also counts one completed level in the total, even if the level is unchanged, so it
// should be called once per level reached.
void StatisticsManager::setEndlessCurLevel(int level) {
    put(endlessCurLevel, "endlessCurLevel", level);
    if (endlessMaxLevel < level) put(endlessMaxLevel, "endlessMaxLevel", level);
    // A run already going when the data was cleared would otherwise show progress with no games;
    // it counts as the first.
    if (endlessLevel == 0) put(endlessLevel, "endlessLevel", 1);
    put(totalCompleteLevels, "totalCompleteLevels", totalCompleteLevels + 1);
}

// The current score may go down, as when a run starts over at 0; the best only rises here.
void StatisticsManager::setEndlessCurScore(int score) {
    put(endlessCurScore, "endlessCurScore", score);
    if (endlessMaxScore < score) put(endlessMaxScore, "endlessMaxScore", score);
}

void StatisticsManager::endlessNewLevel() {
    put(endlessLevel, "endlessLevel", endlessLevel + 1);
    addStartLevels(3);
}

void StatisticsManager::clearEndlessData() {
    put(endlessLevel, "endlessLevel", 0);
    put(endlessMaxLevel, "endlessMaxLevel", 0);
    put(endlessCurLevel, "endlessCurLevel", 0);
    put(endlessMaxScore, "endlessMaxScore", 0);
    put(endlessCurScore, "endlessCurScore", 0);
}

// An unknown type still raises the total, so the total can exceed the sum of the four separate
// counters.
void StatisticsManager::addStartLevels(int level_type) {
    put(totalStartLevels, "totalStartLevels", totalStartLevels + 1);
    switch (level_type) {
    case 0: put(normalStartLevels, "normalStartLevels", normalStartLevels + 1); break;
    case 1: put(dailyChallengeStartLevels, "dailyChallengeStartLevels", dailyChallengeStartLevels + 1); break;
    case 2: put(postCardStartLevels, "postCardStartLevels", postCardStartLevels + 1); break;
    case 3: put(endlessStartLevels, "endlessStartLevels", endlessStartLevels + 1); break;
    default: break;
    }
}

int StatisticsManager::getStartLevelsByType(int level_type) const {
    switch (level_type) {
    case 0: return normalStartLevels;
    case 1: return dailyChallengeStartLevels;
    case 2: return postCardStartLevels;
    case 3: return endlessStartLevels;
    default: return 0;
    }
}

void StatisticsManager::addCompleteLevels() { put(totalCompleteLevels, "totalCompleteLevels", totalCompleteLevels + 1); }

// The arrays carry no names, so a value is known by its position alone and the order must not
// change. Difficulty 3, for example, is the row at index 2 of "classic". The start and completion
// totals are not included.
OrderedJson StatisticsManager::toJson() const {
    OrderedJson classic = OrderedJson::array();
    for (int d = 1; d <= 4; ++d)
        classic.push_back(
            OrderedJson::array({getClassicLevel(d), getClassicLevelWin(d), getClassicLevelFast(d), getClassicLevelAverage(d)}));
    OrderedJson j = OrderedJson::object();
    j["classic"] = classic;
    j["daily"] = OrderedJson::array({dailyCurStreak, dailyMaxStreak, dailyLevel, dailyLevelWin, dailyLevelWinNoMistake,
                  dailyLevelFastTime, dailyLevelAverage});
    j["endless"] = OrderedJson::array({endlessLevel, endlessMaxLevel, endlessCurLevel, endlessMaxScore, endlessCurScore});
    return j;
}

// 1 win in 8 games is 12.5 and gives 12, while 3 in 8 is 37.5 and gives 38. The early return also
// avoids dividing by zero.
int StatisticsManager::winRate(int wins, int games) {
    if (games <= 0) return 0;
    const float rate = static_cast<float>(wins) / static_cast<float>(games) * 100.f;
    // The default rounding mode sends halves to the even neighbour.
    return static_cast<int>(std::nearbyint(rate));
}

std::string StatisticsManager::winRateText(int wins, int games) { return format("{0}%", winRate(wins, games)); }

// 0 is what the fastest and average times hold before any win, so it is shown as a blank time.
std::string StatisticsManager::timeText(int seconds) {
    return seconds == 0 ? std::string("--:--") : TimeUtil::getLetterTime(seconds, false);
}

} // namespace sl
