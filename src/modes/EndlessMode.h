#pragma once
// EndlessMode: a run of stages on the board under the key "endless"; a stage's difficulty
// follows its number through a fixed table. The board is won by submitting it full, shows no
// clock, and the first endless board explains the mode once.
#include "modes/ModeBase.h"

namespace sl {

class EndlessMode : public ModeBase {
public:
    // The table entry of a stage: 105 stages, then the table again.
    static int getEndlessDifficult(int stage);
    // The entry of the profile's stage.
    int getEndlessDifficult() const;

    BoardStart boardStart(const MathController& board, const BoardEntry& entry) override;
    void started(MathController& board, const BoardEntry& entry, bool isNew) override;
    void afterEnter(MathController& board) override;
    board::BoardRules rules() const override { return {board::WinRule::Submit, false, false}; }
    bool showsClock() const override { return false; }
    bool usesLevelTable() const override { return false; }
    int levelType() const override { return 3; }
    void onWin(MathController& board) override;
};

} // namespace sl
