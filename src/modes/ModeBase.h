#pragma once
// ModeBase: what the game's modes share above the plain board: the banner, the settings, retry
// and waiting popups, leaving by the back button, and the win of a board won by filling it (its
// records and the removal of its save in one write, the result screen 0.1 s later, the
// analytics at once).
#include <memory>
#include <string>

#include "board/GameMode.h"

namespace sl {

class ModeBase : public GameMode {
public:
    void showBanner() override;
    // The number of started levels of the mode's type.
    std::string logLevelId() const override;
    void confirmRetry(std::function<void(bool yes)> answer) override;
    void openNoAd(std::function<void()> callback, std::function<void()> closeCallback) override;
    void openSettings(std::function<void()> onClose) override;
    void openThemeTip(Vec3 position) override;
    void onLeave(MathController& board) override;

protected:
    // A usable game is saved under the key: its board is restored rather than built. A save the
    // board sets aside as damaged is none, so the game starts (and is counted) new.
    static bool hasSave(const MathController& board, const std::string& gameKey);

    void winFilledBoard(MathController& board);
    // The mode's own records of a win, before its save is removed; the difficulty level of a
    // classic win, else 0.
    virtual int recordWin(MathController& board, int seconds, int difficult) { return 0; }
    // What the mode records once the save is gone.
    virtual void recordFinished(MathController& board) {}
    // The mode's result screen, on the board's timers.
    virtual void openResult(MathController& board, int seconds, int difficult) {}
};

} // namespace sl
