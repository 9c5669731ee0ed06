#pragma once
// GameMode: what a board's flow decides, asked by MathController wherever one mode differs from
// another: the board's rules and what it shows, its save, its analytics ids, and what happens on
// entering, leaving, a win, a mistake, a retry and a hint without help at hand.
//
// The game's modes are above the board (src/modes) and reach it through its public operations.
// This base is the least a board needs: a classic board that saves under its key, answers yes
// to a retry at once and closes the waiting popup at once. A board is given its mode by whoever
// starts it (MathController::enterBoard); it never makes one up.
//
// Lifetime: the board holds its mode (shared); a mode refers to its board only during a call, or
// through a Ref<MathController> in what it schedules on the board's timers.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "rules/BoardState.h"
#include "rules/EndlessSubmit.h"

namespace sl {

class MathController;
class GameMode;

// What an endless board asks of its run (the endless mode): the next stage, the run's end, and
// the stage's revives and failed submits, which its save keeps.
class IEndlessRun {
public:
    virtual ~IEndlessRun() = default;
    virtual void startNewEndlessGame(MathController& board) = 0;
    virtual void endlessGameOver(MathController& board) = 0;
    virtual int endlessReviveTime() const = 0;
    virtual int endlessTryTime() const = 0;
    // As the stage's save gives them back.
    virtual void restoreTries(int reviveTime, int tryTime) = 0;
};

// How the player came to a board. Only a classic board cares: a new one at a difficulty, the
// saved one under a key, or the next one of the same difficulty.
struct BoardEntry {
    enum class Kind { New, Continue, Restart };
    Kind kind = Kind::New;
    int difficult = 1;   // New
    std::string gameKey; // Continue
};

// The board a mode starts for an entry, decided before anything is built.
struct BoardStart {
    std::string gameKey; // the save key
    int difficult = 1;
    bool restore = false;  // the save under the key (a new board when it proves unreadable)
    bool enterAnim = true; // otherwise built again where it stands, with the banner
};

class GameMode : public std::enable_shared_from_this<GameMode> {
public:
    virtual ~GameMode() = default;

    // --- entering ---
    // The board enters, is built or restored as this says, and shows what the mode shows; then
    // `started` runs. Here: a new board at the entry's difficulty, or the saved one under the
    // entry's key; a restart keeps the board's key and difficulty.
    virtual BoardStart boardStart(const MathController& board, const BoardEntry& entry);
    // After the board was built (`isNew`) or restored and shows what it shows: the mode's records.
    virtual void started(MathController& board, const BoardEntry& entry, bool isNew) {}
    // The enter animation's cover has gone (a restored, already solved board is won instead).
    virtual void afterEnter(MathController& board) {}
    virtual void showBanner() {}

    // --- what the board is ---
    // Fill-right or submit, and whether mistakes count; the developer switch is the board's.
    virtual board::BoardRules rules() const { return {}; }
    virtual bool savesGame() const { return true; }
    // The key each save reports the board's progress under (the day of a daily board); empty: none.
    virtual std::string progressKey() const { return {}; }
    virtual bool showsClock() const { return true; }
    virtual bool showsMistakes() const { return false; }
    // A new board comes from the level table at its difficulty; otherwise it is generated.
    virtual bool usesLevelTable() const { return true; }
    virtual int levelType() const { return 0; } // 0 classic, 1 daily, 2 post card, 3 endless
    virtual std::string logLevelId() const { return "0"; }
    // The tutorial's fixed board, built by the board itself.
    virtual bool isTutorial() const { return false; }

    // --- during play ---
    // After the board stopped its timer at a win.
    virtual void onWin(MathController& board);
    // After the board refreshed its mistake label.
    virtual void refreshMistake(MathController& board) {}
    virtual void confirmRetry(std::function<void(bool yes)> answer) {
        if (answer) answer(true);
    }
    // The waiting popup when no hint and no video is at hand: `callback` when a ready video was
    // asked for, `closeCallback` when it went away without one.
    virtual void openNoAd(std::function<void()> callback, std::function<void()> closeCallback) {
        if (closeCallback) closeCallback();
    }
    // The settings popup over the paused board; `onClose` resumes it.
    virtual void openSettings(std::function<void()> onClose) {
        if (onClose) onClose();
    }
    // The theme tip, opened at a world position (the board's theme button).
    virtual void openThemeTip(Vec3 position) {}
    // What a win leaves for its delayed step beside the result screen, done now.
    virtual void settleWin() {}

    // --- a board won by its submit ---
    // Every tray tile is placed and the clock has stopped: the mode submits the board or asks.
    virtual void boardFull(MathController& board) {}
    // The submit's equations have been shown one by one and touches are free again.
    virtual void submitted(MathController& board, const board::SubmitJudgement& judgement) {}
    // The run an endless board belongs to; none for every other board.
    virtual IEndlessRun* endlessRun() { return nullptr; }

    // --- leaving by the back button ---
    // At once, as the timer stops; and once the board is hidden.
    virtual void onLeave(MathController& board) {}
    virtual void onLeft(MathController& board) {}

    // --- the tutorial's end (the guide overlays are gone and its step is marked done) ---
    virtual void finishTutorial(MathController& board) {}
};

} // namespace sl
