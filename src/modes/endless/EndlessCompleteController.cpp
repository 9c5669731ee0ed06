/*
 * Shows the result of a finished endless run and passes the player's choice on. Open copies the
 * run and the best values, fills the labels, clears the stored run and logs the copy; a button
 * then goes through answer, which calls the callback before closing.
 */
#include "modes/endless/EndlessCompleteController.h"

#include "foundation/look/AudioManager.h"
#include "foundation/look/EffectManager.h"
#include "foundation/ui/UIManager.h"
#include "modes/endless/EndlessRunLabels.h"
#include "progress/seams/Seams.h"
#include "progress/statistics/StatisticsManager.h"

namespace sl {

EndlessCompleteController* EndlessCompleteController::createAndPopup(std::function<void(bool)> callback) {
    return UIManager::Instance()->OpenPopup<EndlessCompleteController>({std::move(callback)});
}

void EndlessCompleteController::Open(const UIArgs& args) {
    logicCanCloseFlag = false;
    UIPopupBase::Open(args);
    _callback = argAt<std::function<void(bool)>>(args, 0);
    ProfileManager& profile = ProfileManager::Instance();
    const StatisticsManager& stats = StatisticsManager::Instance();
    // A copy taken while the run still exists. The log call below comes after the clearing, so it
    // must use these values and not read the profile again.
    const EndlessCompleteEvent shown{profile.getEndlessStage(), profile.getEndlessScore(), stats.getEndlessMaxLevel(),
                                     stats.getEndlessMaxScore()};
    showRun(stageLabel.get(), scoreLabel.get());
    if (bestStageLabel) bestStageLabel->setText(std::to_string(shown.maxStage));
    if (bestScoreLabel) bestScoreLabel->setText(std::to_string(shown.maxScore));
    profile.endlessClearCurData();
    Seams::analytics().log(shown);
}

void EndlessCompleteController::ShowOver() {
    UIPopupBase::ShowOver();
    EffectManager::Instance()->showParticleEffect("yanhua", node(), Vec3(0, 0, 0));
    AudioManager::Instance().playSound("fireworks");
}

void EndlessCompleteController::answer(bool newGame) {
    // Once: a second tap during the close animation must not start a run twice.
    if (_answered) return;
    _answered = true;
    auto callback = std::move(_callback);
    // A moved-from std::function has no specified content, so the member is emptied explicitly. It
    // is already empty while the callback runs.
    _callback = nullptr;
    if (callback) callback(newGame);
    Close();
}

void EndlessCompleteController::onClickNewGame() { answer(true); }
void EndlessCompleteController::onClickHome() { answer(false); }

} // namespace sl
