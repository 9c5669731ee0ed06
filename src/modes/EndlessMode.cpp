/*
 * Plays the endless run: the profile holds the stage number, and the stage picks its difficulty
 * from a table built on first use. start restores the board saved under the one endless key or
 * generates a new one, then swaps the clock for the endless views. The stage is read once in
 * start, so the board and the logged event agree on it.
 */
#include "modes/EndlessMode.h"

#include <algorithm>
#include <vector>

#include "board/MathController.h"
#include "foundation/core/LocalStorage.h"
#include "foundation/ui/guide/GuideUtil.h"
#include "modes/endless/EndlessPopups.h"
#include "progress/profile/ProfileManager.h"
#include "progress/seams/Seams.h"

namespace sl {

namespace {

// Six patterns of five stages, in the order A B C D E F, B C D E F, C D E F, D E F, E F, F.
const std::vector<int>& endlessStageDifficulty() {
    // Built once on the first call and shared afterwards; callers get a reference to it.
    static const std::vector<int> table = [] {
        const int patterns[6][5] = {{1, 1, 1, 1, 2}, {1, 1, 1, 2, 2}, {1, 1, 2, 2, 3},
                                    {1, 1, 2, 3, 3}, {1, 1, 2, 3, 4}, {1, 2, 3, 4, 4}};
        std::vector<int> t;
        // Each round drops one more leading pattern: 6+5+4+3+2+1 = 21 patterns of 5 stages, 105
        // entries.
        for (int from = 0; from < 6; ++from)
            for (int p = from; p < 6; ++p) t.insert(t.end(), patterns[p], patterns[p] + 5);
        return t;
    }();
    return table;
}

int profileStage() { return ProfileManager::Instance().getEndlessStage(); }

} // namespace

int EndlessMode::getEndlessDifficult(int stage) {
    const auto& t = endlessStageDifficulty();
    const int n = static_cast<int>(t.size());
    // Stages count from 1: stage 10 reads index 9, the last entry of pattern B, which is 2. Stage
    // 106 wraps to index 0, and stage 0 or below is held at the first entry.
    return t[static_cast<size_t>(std::max(0, stage - 1) % n)];
}

int EndlessMode::getEndlessDifficult() const { return getEndlessDifficult(profileStage()); }

void EndlessMode::start(MathController& board, const BoardEntry&) {
    board.enterAnim();
    board.init(board.gameController());
    board.setGameKey("endless");
    const int stage = profileStage();
    bool isNew = false;
    // Set before the branch because generateNewMap takes no difficulty argument; the board has to
    // hold it already.
    board.setDifficult(getEndlessDifficult(stage));
    if (LocalStorage::GetString(board.gameKey()).empty()) {
        board.generateNewMap();
        board.refreshDifficult();
        isNew = true;
    } else {
        board.recoverFromLocal(board.gameKey());
    }
    if (board.timeView) board.timeView->setActive(false);
    if (board.endlessView) board.endlessView->setActive(true);
    if (board.endlessTitle) board.endlessTitle->setActive(true);
    Seams::analytics().log(EndlessEnterEvent{stage, ProfileManager::Instance().getEndlessScore(), board.difficult(), isNew,
                                             board.timeSecond(), board.mathInfo()});
}

void EndlessMode::afterEnter(MathController&) {
    if (GuideUtil::IsGuideFinished(GuideStep::GuideEndless)) return;
    EndlessDesController::createAndPopup();
    // Marked as soon as the popup has been asked for, so later boards return at the check above.
    GuideUtil::SetGuideFinished(GuideStep::GuideEndless);
}

void EndlessMode::onWin(MathController&) {
    // Unlike the filled-board modes, this win does not go through winFilledBoard.
    ProfileManager::Instance().addCurLevel();
    Seams::ads().hideBanner();
}

} // namespace sl
