/*
 * Plays an endless run of stages whose difficulty follows a fixed repeating table, indexed by the
 * stage number in the profile. A full board is submitted at once or after a popup, and the
 * judgement comes back through submitted. A fully right board leads to the next stage; otherwise
 * the points are added, a life is lost, and lostLife decides between going on, a revive and the
 * end of the run. Lives, score and stage live in the profile, while the revive and try counters
 * belong to this mode object. Popup callbacks hold the mode by shared pointer and check that the
 * board still exists.
 */
#include "modes/EndlessMode.h"

#include <algorithm>
#include <vector>

#include "board/MathController.h"
#include "foundation/core/LocalStorage.h"
#include "foundation/ui/UIManager.h"
#include "foundation/ui/guide/GuideUtil.h"
#include "modes/endless/EndlessCompleteController.h"
#include "modes/endless/EndlessDesController.h"
#include "modes/endless/EndlessFailedController.h"
#include "modes/endless/EndlessStageCompleteController.h"
#include "modes/endless/EndlessSubmitController.h"
#include "modes/result/FailedController.h"
#include "progress/profile/ProfileManager.h"
#include "progress/seams/Seams.h"

namespace sl {

namespace {

// Six patterns of five stages, in the order A B C D E F, B C D E F, C D E F, D E F, E F, F.
const std::vector<int>& endlessStageDifficulty() {
    // Built once, on the first call. The patterns are appended 6 + 5 + 4 + 3 + 2 + 1 = 21 times,
    // five stages each, which makes 105 entries.
    static const std::vector<int> table = [] {
        const int patterns[6][5] = {{1, 1, 1, 1, 2}, {1, 1, 1, 2, 2}, {1, 1, 2, 2, 3},
                                    {1, 1, 2, 3, 3}, {1, 1, 2, 3, 4}, {1, 2, 3, 4, 4}};
        std::vector<int> t;
        // Each round drops one more easy pattern from the front: the first adds 30 stages, the
        // last just the 5 of the hardest pattern.
        for (int from = 0; from < 6; ++from)
            for (int p = from; p < 6; ++p) t.insert(t.end(), patterns[p], patterns[p] + 5);
        return t;
    }();
    return table;
}

ProfileManager& profile() { return ProfileManager::Instance(); }
int profileStage() { return profile().getEndlessStage(); }

// An empty tray must be ruled out first, since all_of is true for an empty range and a board
// without pieces would count as full.
bool boardIsFull(const MathController& board) {
    const auto& tray = board.state().tray();
    return !tray.empty() && std::all_of(tray.begin(), tray.end(), [](const auto& t) { return t.used; });
}

bool popupsAtHand() { return UIManager::InstanceExists(); }

} // namespace

// Stages count from 1, and anything lower is treated as stage 1. Stage 30 reads index 29,
// difficulty 4; stage 31 starts the second round at difficulty 1; stage 106 wraps to index 0.
int EndlessMode::getEndlessDifficult(int stage) {
    const auto& t = endlessStageDifficulty();
    const int n = static_cast<int>(t.size());
    return t[static_cast<size_t>(std::max(0, stage - 1) % n)];
}

int EndlessMode::getEndlessDifficult() const { return getEndlessDifficult(profileStage()); }

BoardStart EndlessMode::boardStart(const MathController& board, const BoardEntry&) {
    // The entry is not looked at: the profile's stage and the presence of a usable save decide
    // everything.
    BoardStart start{kGameKey, getEndlessDifficult(profileStage()), false, true};
    // A save set aside as damaged is no save: the stage starts new, at the table's difficulty.
    start.restore = board.hasUsableSave(start.gameKey);
    return start;
}

// Puts back the counters of a board in progress. started sets both to 0 for a new board and leaves
// them alone for a restored one.
void EndlessMode::restoreTries(int reviveTime, int tryTime) {
    _endlessReviveTime = reviveTime;
    _endlessTryTime = tryTime;
}

void EndlessMode::started(MathController& board, const BoardEntry&, bool isNew) {
    _cleared = false;
    if (isNew) restoreTries(0, 0);
    Seams::analytics().log(EndlessEnterEvent{profileStage(), profile().getEndlessScore(), board.difficult(), isNew,
                                             board.timeSecond(), board.mathInfo(), logLevelId()});
}

void EndlessMode::afterEnter(MathController& board) {
    if (!GuideUtil::IsGuideFinished(GuideStep::GuideEndless)) {
        if (popupsAtHand()) EndlessDesController::createAndPopup();
        // Marked as finished even when no popup could be shown, so the introduction is not tried
        // again.
        GuideUtil::SetGuideFinished(GuideStep::GuideEndless);
    }
    // A stage saved full (the app ended before or during its judgement) goes to its submit again.
    if (boardIsFull(board)) board.checkGameOver();
}

void EndlessMode::boardFull(MathController& board) {
    Seams::ads().hideBanner();
    // Without a UI manager nobody could answer the popup, so the board is submitted directly, as
    // with the autoSubmit setting.
    if (LocalStorage::GetInt("autoSubmit", 0) == 1 || !popupsAtHand()) {
        board.submitEndlessGame();
        return;
    }
    Ref<MathController> b(&board);
    EndlessSubmitController::createAndPopup(
        [b] {
            if (b) b->submitEndlessGame();
        },
        [b] {
            // This answer submits nothing: the board stays as it is and the submit button is
            // shown.
            if (b) b->showSubmitBtn(true, false);
        });
}

void EndlessMode::submitted(MathController& board, const board::SubmitJudgement& judgement) {
    // Seven right cells at 10 points each would give 70. On a fully right board the points are
    // handed to the popup instead of being added to the profile here.
    const int points = judgement.rightCount * board.endlessCorrectAddScore;
    if (judgement.allRight()) {
        _cleared = true;
        Ref<MathController> b(&board);
        auto next = [b] {
            if (b) b->startNewEndlessGame();
        };
        if (popupsAtHand())
            EndlessStageCompleteController::createAndPopup(next, board.timeSecond(), board.difficult(),
                                                           board.usedHint(), board.mathInfo(), points);
        return;
    }
    // The submit's points and the life it cost are one write.
    LocalStorage::Transaction([&] {
        profile().addEndlessScore(points);
        profile().costLife(1);
    });
    board.refreshEndlessScore();
    board.refreshLife();
    // Must follow the transaction, because lostLife reads the number of lives that remain after
    // the cost.
    lostLife(board);
}

void EndlessMode::lostLife(MathController& board) {
    const int lives = profile().getLifeCount();
    // One revive is allowed per board. Losing the last life with the counter at 0 offers it;
    // accepting gives 1 life and a counter of 1, so the next time the lives reach 0 the run ends
    // here.
    if (lives <= 0 && _endlessReviveTime > 0) {
        endlessGameOver(board);
        return;
    }
    Ref<MathController> b(&board);
    std::shared_ptr<EndlessMode> self = std::static_pointer_cast<EndlessMode>(shared_from_this());
    if (lives <= 0) {
        FailedController::createAndPopup(FailedController::Endless, [b, self](bool revive) {
            if (!b) return;
            if (!revive) {
                self->endlessGameOver(*b);
                return;
            }
            // A negative cost gives a life back, taking the count from 0 to 1.
            profile().costLife(-1);
            b->refreshLife();
            ++self->_endlessReviveTime;
            b->setNeedSaveToLocal();
            b->endlessRecoverDisk();
        });
    } else {
        EndlessFailedController::createAndPopup([b, self](bool keepOn) {
            if (!b) return;
            if (keepOn) b->endlessRecoverDisk();
            else self->endlessGameOver(*b);
        });
    }
    // Logged before the counter goes up, so the first failed submit on a new board reports 0
    // earlier tries.
    logError(board);
    ++_endlessTryTime;
    board.setNeedSaveToLocal();
}

void EndlessMode::logError(MathController& board) const {
    Seams::analytics().log(
        EndlessErrorEvent{profileStage(), board.difficult(), board.timeSecond(), profile().getLifeCount(), _endlessTryTime});
}

// Enters the board again with this same mode object. The empty entry is enough because boardStart
// ignores it and reads the stage from the profile.
void EndlessMode::startStage(MathController& board) {
    board.enterBoard(shared_from_this(), {}, board.screen());
}

void EndlessMode::startNewEndlessGame(MathController& board) {
    startStage(board);
    Seams::analytics().log(EndlessWinEvent{profileStage(), board.difficult(), board.timeSecond(),
                                           profile().getLifeCount(), _endlessTryTime});
    Seams::ads().checkShowInterstitial([] {}, "endless_start", false);
}

void EndlessMode::endlessGameOver(MathController& board) {
    Ref<MathController> b(&board);
    // Held as the base type that shared_from_this returns; the cast back below is valid because
    // the pointer comes from this very object.
    std::shared_ptr<GameMode> self = shared_from_this();
    EndlessCompleteController::createAndPopup([b, self](bool newGame) {
        if (!b) return;
        if (!newGame) {
            Seams::ads().checkShowInterstitial([] {}, "endless_home", false);
            b->onClickBack();
            return;
        }
        // The profile must begin its new game before startStage, which takes the difficulty from
        // the profile's stage.
        profile().endlessNewGame();
        Seams::ads().checkShowInterstitial([] {}, "endless_start", false);
        static_cast<EndlessMode&>(*self).startStage(*b);
    });
}

} // namespace sl
