#include "modes/DailyChallengeMode.h"

#include <algorithm>

#include "board/MathController.h"
#include "foundation/core/EventManager.h"
#include "foundation/core/LocalStorage.h"
#include "foundation/core/Util.h"
#include "foundation/text/LocaleManager.h"
#include "modes/game/GameHooks.h"
#include "platform/anim/Timers.h"
#include "platform/core/Format.h"

namespace sl {

const std::vector<int> DailyChallengeMode::DAILY_DIFFICULTY_VALUES = {1, 2, 3, 4};
const std::vector<int> DailyChallengeMode::DAILY_DIFFICULTY_WEIGHTS = {1, 2, 5, 2};

void DailyChallengeMode::start(MathController& board, const BoardEntry&) {
    board.enterAnim();
    board.init(board.gameController());
    board.setGameKey(std::string(MathController::DAILY_MAP_KEY) + _dailyKey);
    std::string enterType;
    if (LocalStorage::GetString(board.gameKey()).empty()) {
        const int difficult = Util::getRandomValueWithWeight(DAILY_DIFFICULTY_VALUES, DAILY_DIFFICULTY_WEIGHTS);
        board.setDifficult(difficult);
        LocalStorage::SetInt(_dailyKey, difficult);
        board.generateNewMap();
        board.refreshDifficult();
        if (auto& fn = hooks().dailyLevelEnter) fn();
        enterType = "Play";
    } else {
        // A save that proves unreadable starts a new board at the day's drawn difficulty.
        board.setDifficult(LocalStorage::GetInt(_dailyKey, board.difficult()));
        board.recoverFromLocal(board.gameKey());
        enterType = "Continue";
    }
    board.refreshTime();
    if (board.mistakeLabel) board.mistakeLabel->node()->setActive(true);
    board.refreshMistake();
    if (auto& fn = hooks().logDailyChallengeEnter)
        fn(_dailyKey, board.difficult(), enterType, board.timeSecond(), board.mathInfo());
}

void DailyChallengeMode::refreshMistake(MathController& board) {
    const bool over = board.isWon() || board.restoredSolved();
    if (board.mistakeLabel)
        board.mistakeLabel->setText(format("{0}:{1}/{2}", LocaleManager::L(EnumTextKey::common_mistake),
                                           board.mistakeCount(), board.mistakeLimit));
    if (board.mistakeCount() < board.mistakeLimit || _failedOpen || over) return;
    _failedOpen = true;
    Ref<MathController> b(&board);
    auto self = std::static_pointer_cast<DailyChallengeMode>(shared_from_this());
    auto answer = [b, self](bool revive) {
        if (!b) return;
        self->_failedOpen = false;
        if (revive) {
            b->setMistakeCount(std::max(0, b->mistakeCount() - 1));
            b->refreshMistake();
            b->setNeedSaveToLocal();
            return;
        }
        b->resetView();
        if (auto& fn = hooks().clearDailyStreak) fn();
        if (auto& fn = hooks().dailyLevelEnter) fn();
        if (auto& fn = hooks().logDailyChallengeEnter) fn(self->_dailyKey, b->difficult(), "restart", 0, b->mathInfo());
    };
    if (auto& fn = hooks().openFailed) fn(1, answer);
    else answer(false);
}

void DailyChallengeMode::onLeave(MathController& board) {
    EventManager::Instance().TriggerEvent(EventManager::Keys::DailyChallengeGoHome);
    ModeBase::onLeave(board);
}

int DailyChallengeMode::recordWin(MathController& board, int seconds, int) {
    if (auto& fn = hooks().dailyLevelComplete) fn(board.mistakeCount() > 0, seconds);
    return 0;
}

void DailyChallengeMode::recordFinished(MathController&) {
    if (auto& fn = hooks().setDailyFinish) fn(_dailyKey, _dateTime);
}

void DailyChallengeMode::openResult(MathController& board, int seconds, int difficult) {
    Ref<MathController> b(&board);
    Timers::after(&board, 0.1f, [b, seconds, difficult, dateTime = _dateTime] {
        if (!b) return;
        if (auto& fn = hooks().openDailyComplete) fn(game(*b), *b, dateTime, difficult, seconds);
    });
}

} // namespace sl
