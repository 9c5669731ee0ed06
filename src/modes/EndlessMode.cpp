#include "modes/EndlessMode.h"

#include <algorithm>
#include <vector>

#include "board/MathController.h"
#include "foundation/ui/guide/GuideUtil.h"
#include "modes/endless/EndlessPopups.h"
#include "progress/profile/ProfileManager.h"
#include "progress/seams/Seams.h"

namespace sl {

namespace {

// Six patterns of five stages, in the order A B C D E F, B C D E F, C D E F, D E F, E F, F.
const std::vector<int>& endlessStageDifficulty() {
    static const std::vector<int> table = [] {
        const int patterns[6][5] = {{1, 1, 1, 1, 2}, {1, 1, 1, 2, 2}, {1, 1, 2, 2, 3},
                                    {1, 1, 2, 3, 3}, {1, 1, 2, 3, 4}, {1, 2, 3, 4, 4}};
        std::vector<int> t;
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
    return t[static_cast<size_t>(std::max(0, stage - 1) % n)];
}

int EndlessMode::getEndlessDifficult() const { return getEndlessDifficult(profileStage()); }

BoardStart EndlessMode::boardStart(const MathController&, const BoardEntry&) {
    BoardStart start{"endless", getEndlessDifficult(profileStage()), false, true};
    start.restore = hasSave(start.gameKey);
    return start;
}

void EndlessMode::started(MathController& board, const BoardEntry&, bool isNew) {
    Seams::analytics().log(EndlessEnterEvent{profileStage(), ProfileManager::Instance().getEndlessScore(), board.difficult(),
                                             isNew, board.timeSecond(), board.mathInfo()});
}

void EndlessMode::afterEnter(MathController&) {
    if (GuideUtil::IsGuideFinished(GuideStep::GuideEndless)) return;
    EndlessDesController::createAndPopup();
    GuideUtil::SetGuideFinished(GuideStep::GuideEndless);
}

void EndlessMode::onWin(MathController&) {
    ProfileManager::Instance().addCurLevel();
    Seams::ads().hideBanner();
}

} // namespace sl
