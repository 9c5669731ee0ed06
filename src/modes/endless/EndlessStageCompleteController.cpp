/*
 * Shows a cleared endless stage and books the clear as the popup opens, not when Next is pressed.
 * Open takes its arguments by position, updates profile, statistics and storage inside one
 * LocalStorage transaction, and sends the analytics event after it. A timer then sets _clickFlag,
 * which onClickNext needs before it will run the stored callback and close. ShowOver adds the
 * fireworks and touches none of that state.
 */
#include "modes/endless/EndlessStageCompleteController.h"

#include "foundation/core/LocalStorage.h"
#include "foundation/look/AudioManager.h"
#include "foundation/look/EffectManager.h"
#include "foundation/ui/UIManager.h"
#include "progress/profile/ProfileManager.h"
#include "progress/seams/Seams.h"
#include "progress/statistics/StatisticsManager.h"

namespace sl {

namespace {
constexpr int kEndlessType = 3;
}

EndlessStageCompleteController* EndlessStageCompleteController::createAndPopup(std::function<void()> callback,
                                                                               int timeSecond, int difficult,
                                                                               int usedHintCount,
                                                                               const board::MathInfo& mathInfo,
                                                                               int points) {
    // The order of this list is the contract with Open, which reads the callback at 0, the points
    // at 5 and the rest between them.
    return UIManager::Instance()->OpenPopup<EndlessStageCompleteController>(
        {std::move(callback), timeSecond, difficult, usedHintCount, mathInfo, points});
}

void EndlessStageCompleteController::Open(const UIArgs& args) {
    logicCanCloseFlag = false;
    UIPopupBase::Open(args);
    _callback = argAt<std::function<void()>>(args, 0);
    _timeSecond = argAt<int>(args, 1, 0);
    _difficult = argAt<int>(args, 2, 0);
    _usedHintCount = argAt<int>(args, 3, 0);
    _mathInfo = argAt<board::MathInfo>(args, 4);
    const int points = argAt<int>(args, 5, 0);

    ProfileManager& profile = ProfileManager::Instance();
    StatisticsManager& stats = StatisticsManager::Instance();
    std::string levelId;
    LocalStorage::Transaction([&] {
        profile.addCurLevel();
        if (points != 0) profile.addEndlessScore(points);
        // The labels are filled after the points are added but before the stage advances. Clearing
        // stage 7 with 40 points on a score of 200 shows 7 and 240, while the stored stage becomes
        // 8.
        if (stageLabel) stageLabel->setText(std::to_string(profile.getEndlessStage()));
        if (scoreLabel) scoreLabel->setText(std::to_string(profile.getEndlessScore()));
        LocalStorage::DeleteKey("endless");
        LocalStorage::DeleteKey("endless_time");
        LocalStorage::DeleteKey("endlessEquation");
        profile.addEndlessStage(1);
        // Read before addStartLevels, so the event below carries the count for the stage just
        // cleared and not for the next one.
        levelId = std::to_string(stats.getStartLevelsByType(kEndlessType));
        stats.addStartLevels(kEndlessType);
    });
    Seams::analytics().log(
        LevelCompleteEvent{levelId, kEndlessType, _timeSecond, _difficult, 0, _usedHintCount, _mathInfo});

    Ref<EndlessStageCompleteController> self(this);
    // The timer can outlast the popup, so it checks the Ref before touching members.
    Timers::after(Owner(this), kNextDelay, [self] {
        if (!self) return;
        self->_clickFlag = true;
        Seams::ads().checkShowInterstitial([] {}, "endless_complete", false);
    });
}

void EndlessStageCompleteController::ShowOver() {
    UIPopupBase::ShowOver();
    EffectManager::Instance()->showParticleEffect("yanhua", node(), Vec3(0, 0, 0));
    AudioManager::Instance().playSound("fireworks");
}

void EndlessStageCompleteController::onClickNext() {
    if (!_clickFlag || _nextDone) return;
    // Once: a second tap during the close animation must not start the next stage twice.
    _nextDone = true;
    // Moved to a local first, so the popup holds no callback while it runs.
    auto callback = std::move(_callback);
    _callback = nullptr;
    if (callback) callback();
    Close();
}

} // namespace sl
