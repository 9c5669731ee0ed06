/*
 * Runs one day's board, with the day key tying together its save, its difficulty, its log entries
 * and its finished mark. boardStart settles the difficulty and whether a save is restored, and
 * started then counts and logs the entry. refreshMistake redraws the mistake label and, at the
 * limit, stops the board until the game-over popup is answered by a revive or a restart. The flag
 * _failedOpen spans that wait, so that repeated refreshes open one popup.
 */
#include "modes/DailyChallengeMode.h"

#include <algorithm>

#include "board/MathController.h"
#include "foundation/core/EventManager.h"
#include "foundation/core/LocalStorage.h"
#include "foundation/core/Util.h"
#include "foundation/text/LocaleManager.h"
#include "modes/result/DailyChallengeCompleteController.h"
#include "modes/result/FailedController.h"
#include "platform/core/Clock.h"
#include "progress/daily/DailyChallengeManager.h"
#include "progress/seams/Seams.h"
#include "progress/statistics/StatisticsManager.h"
#include "platform/anim/Timers.h"
#include "platform/core/Format.h"

namespace sl {

// Paired by index with the weights below, so both lists must keep the same length. The weights add
// up to 10, so difficulty 3 comes up in 5 draws of 10 and difficulty 1 in 1 of 10.
const std::vector<int> DailyChallengeMode::DAILY_DIFFICULTY_VALUES = {1, 2, 3, 4};
const std::vector<int> DailyChallengeMode::DAILY_DIFFICULTY_WEIGHTS = {1, 2, 5, 2};

BoardStart DailyChallengeMode::boardStart(const MathController& board, const BoardEntry&) {
    BoardStart start{std::string(MathController::DAILY_MAP_KEY) + _dailyKey, board.difficult(), true, true};
    // This asks whether something is stored under the key; hasSave decides separately whether it
    // is restored. The two can differ, and then the new board still gets the stored difficulty.
    const bool stored = LocalStorage::HasKey(start.gameKey);
    start.restore = hasSave(board, start.gameKey);
    if (stored) {
        // A save that proves unreadable starts a new board at the day's drawn difficulty.
        start.difficult = LocalStorage::GetInt(_dailyKey, board.difficult());
    } else {
        start.difficult = Util::getRandomValueWithWeight(DAILY_DIFFICULTY_VALUES, DAILY_DIFFICULTY_WEIGHTS);
        // Written at once, because the branch above reads it back when the day's board is opened
        // again from its save.
        LocalStorage::SetInt(_dailyKey, start.difficult);
    }
    return start;
}

void DailyChallengeMode::started(MathController& board, const BoardEntry&, bool isNew) {
    if (isNew) StatisticsManager::Instance().dailyLevelEnter();
    Seams::analytics().log(DailyChallengeEnterEvent{_dailyKey, board.difficult(), isNew ? "Play" : "Continue",
                                                    board.timeSecond(), board.mathInfo()});
}

void DailyChallengeMode::refreshMistake(MathController& board) {
    // A board already solved can still stand at the mistake limit, and it must not bring up the
    // game-over popup.
    const bool over = board.isWon() || board.restoredSolved();
    if (board.mistakeLabel)
        board.mistakeLabel->setText(format("{0}:{1}/{2}", LocaleManager::L(EnumTextKey::common_mistake),
                                           board.mistakeCount(), board.mistakeLimit));
    if (board.mistakeCount() < board.mistakeLimit || _failedOpen || over) return;
    _failedOpen = true;
    board.setRunning(false);
    Ref<MathController> b(&board);
    // The callback shares ownership of the mode, so _failedOpen is still there when the answer
    // comes; the board is held by a reference that may have emptied.
    auto self = std::static_pointer_cast<DailyChallengeMode>(shared_from_this());
    auto answer = [b, self](bool revive) {
        if (!b) return;
        // Cleared before refreshMistake runs below, or a later return to the limit would open no
        // popup.
        self->_failedOpen = false;
        if (revive) {
            // A revive takes back one mistake. With a limit of 3, a count of 3 becomes 2, so the
            // refresh that follows changes the label and opens nothing.
            b->setMistakeCount(std::max(0, b->mistakeCount() - 1));
            b->refreshMistake();
            b->setNeedSaveToLocal();
            b->setRunning(true);
            return;
        }
        // Refusing the revive restarts the board, breaks the streak and counts as another entry,
        // logged with 0 seconds.
        b->resetView();
        b->setRunning(true);
        StatisticsManager::Instance().clearDailyStreak();
        StatisticsManager::Instance().dailyLevelEnter();
        Seams::analytics().log(DailyChallengeEnterEvent{self->_dailyKey, b->difficult(), "restart", 0, b->mathInfo()});
    };
    FailedController::createAndPopup(1, std::move(answer));
}

void DailyChallengeMode::onLeave(MathController& board) {
    EventManager::Instance().TriggerEvent(EventManager::Keys::DailyChallengeGoHome);
    ModeBase::onLeave(board);
}

int DailyChallengeMode::recordWin(MathController& board, int seconds, int) {
    StatisticsManager::Instance().dailyLevelComplete(board.mistakeCount() > 0, seconds);
    return 0;
}

void DailyChallengeMode::recordFinished(MathController&) {
    // The day marked is the one this mode was made for, not today's date by the clock.
    DailyChallengeManager::Instance().setDailyFinish(_dailyKey, Clock::localTime(_dateTime));
}

void DailyChallengeMode::openResult(MathController& board, int seconds, int difficult) {
    Ref<MathController> b(&board);
    // The date is copied into the callback, so the popup does not depend on the mode still
    // existing.
    Timers::after(&board, 0.1f, [b, seconds, difficult, dateTime = _dateTime] {
        if (!b) return;
        DailyChallengeCompleteController::createAndPopup(b->screen(), b.get(), dateTime, difficult, seconds);
    });
}

} // namespace sl
