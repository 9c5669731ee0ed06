// The board's side of an endless stage: the lives and score it shows, its submit button, the
// submit judged by the rules and shown one equation at a time, and the looks after a failed one.
// What the run does with a judgement (score, lives, popups, the next stage) is the mode's.
#include <algorithm>

#include "board/MathController.h"
#include "foundation/core/LocalStorage.h"
#include "foundation/look/AudioManager.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "progress/profile/ProfileManager.h"

namespace sl {

namespace {
// Storage key of the stage's saved equations. When they do not fit the board, stageEquations
// copies the raw text to "endlessEquation_rejected" and then deletes this entry, so the same
// misfit is not read again.
constexpr const char* kEquationKey = "endlessEquation";
}

// A mode without an endless run answers 0 here, as in endlessTryTime, so callers need not check
// the mode first.
int MathController::endlessReviveTime() const {
    const IEndlessRun* run = _mode->endlessRun();
    return run ? run->endlessReviveTime() : 0;
}

int MathController::endlessTryTime() const {
    const IEndlessRun* run = _mode->endlessRun();
    return run ? run->endlessTryTime() : 0;
}

// Icon i is lit while i is below the life count: with 2 lives and 3 icons, 0 and 1 show and 2 is
// hidden. Lives beyond the number of icons have nothing to show them.
void MathController::refreshLife() {
    const int n = ProfileManager::Instance().getLifeCount();
    for (size_t i = 0; i < lifeList.size(); ++i)
        if (lifeList[i]) lifeList[i]->setActive(static_cast<int>(i) < n);
}

// The pending points are added to the text alone; the profile's score is not changed. A profile
// score of 40 with 10 pending reads 50.
void MathController::refreshEndlessScore(int pending) {
    const ProfileManager& profile = ProfileManager::Instance();
    if (endlessStageLabel) endlessStageLabel->setText(std::to_string(profile.getEndlessStage()));
    if (endlessScoreLabel) endlessScoreLabel->setText(std::to_string(profile.getEndlessScore() + pending));
}

// With check set, a call that repeats the remembered state does nothing. Without it the button is
// set regardless, which also brings it back in line if its node and _submitBtnShow have drifted
// apart.
void MathController::showSubmitBtn(bool show, bool check) {
    if (check && show == _submitBtnShow) return;
    _submitBtnShow = show;
    if (endlessSubmitBtn) endlessSubmitBtn->setActive(show);
}

void MathController::checkGuide() {
    std::shared_ptr<GameMode> mode = _mode;
    mode->afterEnter(*this);
}

// One unused tile is enough to hide the button instead of submitting; an empty tray has none and
// goes on to the judging.
void MathController::onClickEndlessSubmit() {
    const bool unused = std::any_of(_state.tray().begin(), _state.tray().end(), [](const auto& t) { return !t.used; });
    if (unused) {
        showSubmitBtn(false, false);
        return;
    }
    submitEndlessGame();
}

// The first non-empty list is kept in _endlessEquationList and returned by reference, so later
// calls skip the storage. It must be emptied before another stage is judged, or the old stage's
// equations are used again.
const std::vector<MathController::Equation>& MathController::stageEquations() {
    if (!_endlessEquationList.empty()) return _endlessEquationList;
    const std::string text = LocalStorage::GetString(kEquationKey);
    board::StoredEquations read = board::readStoredEquations(text, _state);
    if (read.misfit) {
        Log::error(format("[MathController] the stored equations under \"{0}\" do not fit the board ({1}); they are "
                          "set aside under \"{0}_rejected\" and the board's own equations judged",
                          kEquationKey, *read.misfit));
        LocalStorage::SetString(std::string(kEquationKey) + "_rejected", text);
        LocalStorage::DeleteKey(kEquationKey);
    }
    _endlessEquationList = std::move(read.equations);
    // Nothing stored that fits: the stage is judged by every equation on its board.
    if (_endlessEquationList.empty()) _endlessEquationList = board::boardEquations(_state);
    return _endlessEquationList;
}

void MathController::submitEndlessGame() {
    showSubmitBtn(false, false);
    std::shared_ptr<GameMode> mode = _mode;
    // In this debug setting the mode gets an empty judgement at once: nothing is judged, painted
    // or counted.
    if (debugType == 1) {
        mode->submitted(*this, {});
        return;
    }
    board::SubmitJudgement judgement = board::judgeSubmit(_state, stageEquations());
    Ref<MathController> self(this);
    // points lives inside the closure and grows from step to step. With 10 per right equation, the
    // steps right, wrong, right show the profile's score plus 10, then plus 20; the wrong one only
    // paints and plays its sound.
    auto step = [self, points = 0](const board::SubmitStep& s, int) mutable {
        if (!self) return;
        for (const auto& p : s.paints) {
            GridItem* cell = self->cellAt(p.row, p.col);
            if (!cell) continue;
            if (p.look == board::Look::Error) cell->setError();
            else cell->setFinish();
        }
        if (!s.right) {
            AudioManager::Instance().playSound("endless_error");
            return;
        }
        points += self->endlessCorrectAddScore;
        self->refreshEndlessScore(points);
    };
    // Runs after the steps and hands the whole judgement to the mode the board has at that moment.
    // The local pointer keeps that mode alive even if submitted puts another in its place.
    auto end = [self](const board::SubmitJudgement& j) {
        if (!self) return;
        std::shared_ptr<GameMode> m = self->_mode;
        m->submitted(*self, j);
    };
    _submitSequence.run(this, std::move(judgement), step, end);
}

// Only the paints of the outcome are filled, so the cells get their looks back and no number
// moves.
void MathController::endlessRecoverDisk() {
    board::MoveOutcome looks;
    looks.paints = board::recoverLooks(_state);
    paint(looks);
}

void MathController::startNewEndlessGame() {
    if (IEndlessRun* run = _mode->endlessRun()) run->startNewEndlessGame(*this);
}

void MathController::endlessGameOver() {
    if (IEndlessRun* run = _mode->endlessRun()) run->endlessGameOver(*this);
}

} // namespace sl
