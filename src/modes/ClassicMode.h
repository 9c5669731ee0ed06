#pragma once
// ClassicMode: the classic board under the key "normal": a new board from the level table at
// the chosen difficulty, the saved one, or the next one after a win; its win counts a win at
// its difficulty and opens the classic result screen.
#include "modes/ModeBase.h"

namespace sl {

class ClassicMode : public ModeBase {
public:
    static constexpr const char* normalLevelKey = "normal";

    BoardStart boardStart(const MathController& board, const BoardEntry& entry) override;
    void started(MathController& board, const BoardEntry& entry, bool isNew) override;
    void onWin(MathController& board) override { winFilledBoard(board); }

protected:
    int recordWin(MathController& board, int seconds, int difficult) override;
    void openResult(MathController& board, int seconds, int difficult) override;
};

} // namespace sl
