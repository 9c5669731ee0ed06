#pragma once
// Games started and won per mode, winning times, daily streaks, endless bests and the start and
// completion totals that analytics attaches to every event. Every value is an int (times in whole
// seconds), 0 when absent, written through at every change.
#include <map>
#include <string>

#include "foundation/core/Singleton.h"
#include "platform/core/Json.h"

namespace sl {

class StatisticsManager : public Singleton<StatisticsManager> {
public:
    std::map<int, int> classicLevel;
    std::map<int, int> classicLevelWin;
    std::map<int, int> classicLevelFastTime;
    std::map<int, int> classicLevelAverage;
    int dailyCurStreak = 0;
    int dailyMaxStreak = 0;
    int dailyLevel = 0;
    int dailyLevelWin = 0;
    int dailyLevelWinNoMistake = 0;
    int dailyLevelFastTime = 0;
    int dailyLevelAverage = 0;
    int endlessLevel = 0;
    int endlessMaxLevel = 0;
    int endlessCurLevel = 0;
    int endlessMaxScore = 0;
    int endlessCurScore = 0;
    int totalStartLevels = 0;
    int totalCompleteLevels = 0;
    int normalStartLevels = 0;
    int dailyChallengeStartLevels = 0;
    int postCardStartLevels = 0;
    int endlessStartLevels = 0;
    int normalWinLevels = 0;

    void init();

    // --- classic (difficulty 1 to 4) ---
    void classicLevelEnter(int difficult);
    void classicLevelComplete(int difficult, int time);
    int getClassicLevel(int d) const { return entry(classicLevel, d); }
    int getClassicLevelWin(int d) const { return entry(classicLevelWin, d); }
    int getClassicLevelFast(int d) const { return entry(classicLevelFastTime, d); }
    int getClassicLevelAverage(int d) const { return entry(classicLevelAverage, d); }
    void clearClassicData(int difficult);

    // --- daily challenge ---
    void dailyLevelEnter();
    void dailyLevelComplete(bool mistake, int time);
    void clearDailyStreak();
    int getDailyCurStreak() const { return dailyCurStreak; }
    int getDailyMaxStreak() const { return dailyMaxStreak; }
    int getDailyLevel() const { return dailyLevel; }
    int getDailyLevelWin() const { return dailyLevelWin; }
    int getDailyLevelWinNoMistake() const { return dailyLevelWinNoMistake; }
    int getDailyLevelFastTime() const { return dailyLevelFastTime; }
    int getDailyLevelAverage() const { return dailyLevelAverage; }

    // --- endless ---
    void setEndlessCurLevel(int level);
    void setEndlessCurScore(int score);
    void endlessNewLevel();
    void clearEndlessData();
    int getEndlessLevel() const { return endlessLevel; }
    int getEndlessMaxLevel() const { return endlessMaxLevel; }
    int getEndlessCurLevel() const { return endlessCurLevel; }
    int getEndlessMaxScore() const { return endlessMaxScore; }
    int getEndlessCurScore() const { return endlessCurScore; }

    // --- totals (level type 0 classic, 1 daily, 2 post card, 3 endless) ---
    void addStartLevels(int level_type);
    int getStartLevelsByType(int level_type) const;
    void addCompleteLevels();
    int getTotalStartLevels() const { return totalStartLevels; }
    int getTotalCompleteLevels() const { return totalCompleteLevels; }
    int getNormalWinLevels() const { return normalWinLevels; }

    // "classic": four [games, wins, fastest, average]; "daily": seven numbers; "endless": five.
    OrderedJson toJson() const;

    // --- the figures the statistics tab shows ---
    // wins / games * 100 in single precision, rounded half to even; 0 without games.
    static int winRate(int wins, int games);
    static std::string winRateText(int wins, int games);
    // "--:--" for 0, else minutes and seconds (days and hours when long).
    static std::string timeText(int seconds);

    static std::string classicKey(const char* pattern, int difficult);

private:
    friend class Singleton<StatisticsManager>;
    StatisticsManager() = default;

    static int entry(const std::map<int, int>& m, int d) {
        auto it = m.find(d);
        return it == m.end() ? 0 : it->second;
    }
    // Sets, stores and returns the new value.
    static void put(int& field, const char* key, int value);
    void putClassic(std::map<int, int>& m, const char* pattern, int d, int value);
};

} // namespace sl
