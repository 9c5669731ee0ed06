#pragma once
// DailyChallengeMode: the day's board under "DailyMapData" + the day key, at a difficulty drawn
// once for the day and kept under the day key. It counts mistakes: at the limit the game-over
// popup offers a revive, and without one the same board starts again and the streak breaks.
// Its win finishes the day and opens the daily result screen.
#include <cstdint>
#include <string>
#include <vector>

#include "modes/ModeBase.h"

namespace sl {

class DailyChallengeMode : public ModeBase {
public:
    static const std::vector<int> DAILY_DIFFICULTY_VALUES;
    static const std::vector<int> DAILY_DIFFICULTY_WEIGHTS;

    DailyChallengeMode(std::string dailyKey, int64_t dateTime)
        : _dailyKey(std::move(dailyKey)), _dateTime(dateTime) {}

    const std::string& dailyKey() const { return _dailyKey; }
    int64_t dateTime() const { return _dateTime; }

    BoardStart boardStart(const MathController& board, const BoardEntry& entry) override;
    void started(MathController& board, const BoardEntry& entry, bool isNew) override;
    board::BoardRules rules() const override { return {board::WinRule::FillRight, true, false}; }
    std::string progressKey() const override { return _dailyKey; }
    bool showsMistakes() const override { return true; }
    bool usesLevelTable() const override { return false; }
    int levelType() const override { return 1; }
    std::string logLevelId() const override { return _dailyKey; }
    void refreshMistake(MathController& board) override;
    void onWin(MathController& board) override { winFilledBoard(board); }
    void onLeave(MathController& board) override;

protected:
    int recordWin(MathController& board, int seconds, int difficult) override;
    void recordFinished(MathController& board) override;
    void openResult(MathController& board, int seconds, int difficult) override;

private:
    std::string _dailyKey;
    int64_t _dateTime = 0;
    bool _failedOpen = false; // the game-over popup is up
};

} // namespace sl
