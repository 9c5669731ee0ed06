#pragma once
// EndlessMode: a run of stages on the board under the key "endless"; a stage's difficulty
// follows its number through a fixed table. The board shows no clock and judges nothing while
// it is played; once full it is submitted (at once with "autoSubmit" 1, else after asking) and
// judged equation by equation. A clear advances the run; a wrong submit costs a life, and
// without lives the run ends unless one revive is taken in the stage. The run's stage, score
// and lives are the profile's; the stage's revives and failed submits are kept here and in the
// stage's save.
#include "modes/ModeBase.h"

namespace sl {

class EndlessMode : public ModeBase, public IEndlessRun {
public:
    static constexpr const char* kGameKey = "endless";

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
    // A cleared stage's save is gone with it and is not written again.
    bool savesGame() const override { return !_cleared; }
    void boardFull(MathController& board) override;
    void submitted(MathController& board, const board::SubmitJudgement& judgement) override;
    IEndlessRun* endlessRun() override { return this; }

    // --- the run ---
    void startNewEndlessGame(MathController& board) override;
    void endlessGameOver(MathController& board) override;
    int endlessReviveTime() const override { return _endlessReviveTime; }
    int endlessTryTime() const override { return _endlessTryTime; }
    void restoreTries(int reviveTime, int tryTime) override;

private:
    // A wrong submit has cost a life: the revive offer, the life-lost popup or the run's end.
    void lostLife(MathController& board);
    void logError(MathController& board) const;
    // The board of the profile's stage, again from the same screen.
    void startStage(MathController& board);

    bool _cleared = false;
    int _endlessReviveTime = 0;
    int _endlessTryTime = 0;
};

} // namespace sl
