// Saving and restoring a game in progress. The whole board, the tray and the counters go as
// one JSON text under the mode's key, written at the end of a frame in which a change asked
// for it; the play time also goes every second under the key + "_time".
//
// A stored text is outside input: entries are checked against the board they describe before
// any of them is used, and a save that does not fit is set aside (key + "_rejected") with a
// log line, and the home page then offers a new game instead of continuing.
#include "progress/daily/DailyChallengeManager.h"
#include "board/MathController.h"
#include "rules/BoardSave.h"
#include "rules/CellCode.h"
#include "foundation/core/LocalStorage.h"
#include "platform/anim/AnimSystem.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"

namespace sl {

void MathController::setNeedSaveToLocal() {
    _needSaveToLocal = true;
    if (_saveQueued) return;
    _saveQueued = true;
    AnimSystem::atEndOfFrame(Owner(this), [this] {
        _saveQueued = false;
        saveToLocal();
    });
}

board::BoardRules MathController::boardRules() const {
    board::BoardRules rules = _mode->rules();
    rules.anyPlacementWins = debugType == 1;
    return rules;
}

OrderedJson MathController::buildSaveJson() const {
    board::SavedGame game{_state, _difficult, _timeSecond, false, endlessReviveTime(), endlessTryTime(), std::nullopt};
    if (_hasMathInfo) game.mathInfo = _mathInfo;
    return board::saveJson(game);
}

int MathController::getTargetProgress() const { return _state.progress(); }

void MathController::saveToLocal() {
    if (!_needSaveToLocal) return;
    _needSaveToLocal = false;
    if (!_mode->savesGame() || _gameKey.empty()) return;
    // A won board's save went with its win; writing it again would offer the board once more.
    if (isWon() && !_mode->rules().endless()) return;
    const OrderedJson save = buildSaveJson();
    if (const std::string key = _mode->progressKey(); !key.empty())
        DailyChallengeManager::Instance().updateDailyProgress(key, getTargetProgress());
    LocalStorage::SetString(_gameKey, save.dump());
}

std::optional<board::SavedGame> MathController::readSave(const std::string& gameKey) const {
    const size_t limit = json::limits::SavedGame.maxBytes;
    if (const auto size = LocalStorage::TextSize(gameKey); size && *size > limit) {
        // Never read, and set aside by what was wrong with it rather than by a copy of it.
        const std::string why = format("{0} bytes, over the limit of {1}", *size, limit);
        Log::error(format("[MathController] the saved game under \"{0}\" is {1}; it is set aside under \"{0}_rejected\"",
                          gameKey, why));
        LocalStorage::Transaction([&] {
            LocalStorage::SetString(gameKey + "_rejected", why);
            LocalStorage::DeleteKey(gameKey);
        });
        return std::nullopt;
    }
    const std::string text = LocalStorage::GetStringWithin(gameKey, limit);
    if (text.empty()) return std::nullopt;
    board::SaveRead read = board::readSaveText(text, _matrixLength, boardRules());
    if (read.game) return std::move(read.game);
    Log::error(format("[MathController] the saved game under \"{0}\" does not fit its board ({1}); it is set aside "
                      "under \"{0}_rejected\"",
                      gameKey, read.why));
    LocalStorage::Transaction([&] {
        LocalStorage::SetString(gameKey + "_rejected", text);
        LocalStorage::DeleteKey(gameKey);
    });
    return std::nullopt;
}

bool MathController::hasUsableSave(const std::string& gameKey) const {
    return LocalStorage::HasKey(gameKey) && readSave(gameKey).has_value();
}

void MathController::recoverFromLocal(const std::string& gameKey) {
    _gameKey = gameKey;
    auto save = readSave(gameKey);
    if (!save) {
        generateNewMap();
        return;
    }
    restoreFrom(*save);
}

void MathController::restoreFrom(board::SavedGame& save) {
    _timeSecond = board::restoredSeconds(save.time, LocalStorage::GetInt(_gameKey + kTimeSuffix));
    _time = static_cast<float>(_timeSecond);
    _difficult = save.difficult;
    _flipRowCol = save.flip;
    if (IEndlessRun* run = _mode->endlessRun()) run->restoreTries(save.endlessRevive, save.endlessTry);
    buildViews(std::move(save.board));
    createOptionView(true);
    // The looks the rules give a restored board, painted in their order.
    paint(_state.settleAll());
    // A solved board whose save outlived it: the app ended before its win was written (the
    // save goes in the same write). It is won once when the board has come in, never played;
    // its clock stays still.
    if (!_mode->rules().endless() && _mode->savesGame() && !_optionList.empty() && _state.equationsHold()) {
        _restoredSolved = true;
        _start = false;
        Log::info(format("[MathController] the saved game under \"{0}\" is already solved; it is counted as won now",
                         _gameKey));
    }
    refreshDifficult();
    refreshMistake();
    _hasMathInfo = save.mathInfo.has_value();
    if (_hasMathInfo) _mathInfo = *save.mathInfo;
}

void MathController::paint(const board::MoveOutcome& outcome) {
    for (const auto& p : outcome.paints) {
        GridItem* cell = cellAt(p.row, p.col);
        if (!cell) continue;
        if (p.look == board::Look::Finish) cell->setFinish();
        else if (p.look == board::Look::Error) cell->setError();
        else cell->setNormal();
    }
}

} // namespace sl
