#pragma once
// TutorialMode: the first-run tutorial's flow around the board's fixed tutorial board and its
// steps: nothing is saved; solving it or skipping it opens the how-to-play popup over the first
// classic game (easy), which waits paused until the popup is gone.
#include "modes/ModeBase.h"

namespace sl {

class TutorialMode : public ModeBase {
public:
    void started(MathController& board, const BoardEntry& entry, bool isNew) override;
    bool savesGame() const override { return false; }
    bool isTutorial() const override { return true; }
    void onWin(MathController& board) override;
    void finishTutorial(MathController& board) override;
};

} // namespace sl
