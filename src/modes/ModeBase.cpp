#include "modes/ModeBase.h"

#include "board/MathController.h"
#include "foundation/core/LocalStorage.h"
#include "foundation/ui/UIManager.h"
#include "modes/settings/ChangeThemeTipController.h"
#include "modes/settings/SettingController.h"
#include "progress/profile/ProfileManager.h"
#include "progress/seams/Seams.h"
#include "progress/statistics/StatisticsManager.h"
#include "modes/popups/RetryConfirmController.h"
#include "modes/result/NoAdController.h"

namespace sl {

bool ModeBase::hasSave(const MathController& board, const std::string& gameKey) {
    return board.hasUsableSave(gameKey);
}

void ModeBase::showBanner() {
    if (ProfileManager::Instance().getCurLevel() > 5) Seams::ads().showBanner();
}

std::string ModeBase::logLevelId() const {
    const int type = levelType();
    return std::to_string(StatisticsManager::Instance().getStartLevelsByType(type));
}

void ModeBase::confirmRetry(std::function<void(bool)> answer) {
    if (UIManager::InstanceExists()) RetryConfirmController::createAndPopup(std::move(answer));
    else if (answer) answer(true);
}

void ModeBase::openNoAd(std::function<void()> callback, std::function<void()> closeCallback) {
    // A popup that cannot open must not leave the board paused.
    if (UIManager::InstanceExists() && NoAdController::createAndPopup(callback, closeCallback)) return;
    if (closeCallback) closeCallback();
}

void ModeBase::openSettings(std::function<void()> onClose) {
    SettingController::createAndPopup(std::move(onClose));
}

void ModeBase::openThemeTip(Vec3 position) {
    if (UIManager::InstanceExists()) ChangeThemeTipController::createAndPopup(position);
}

void ModeBase::onLeave(MathController&) { Seams::ads().hideBanner(); }

void ModeBase::winFilledBoard(MathController& board) {
    const int seconds = board.timeSecond();
    const int difficult = board.difficult();
    const std::string key = board.gameKey();
    int difficultLevel = 0;
    // The win's records and the removal of its save are one write: a crash at any instant
    // leaves either the board to win again or the win counted once, never both.
    LocalStorage::Transaction([&] {
        ProfileManager::Instance().addCurLevel();
        difficultLevel = recordWin(board, seconds, difficult);
        LocalStorage::DeleteKey(key);
        // The finished game's seconds would otherwise be shown and restored with the next board.
        LocalStorage::DeleteKey(key + MathController::kTimeSuffix);
        recordFinished(board);
    });
    Seams::ads().hideBanner();
    openResult(board, seconds, difficult);
    Seams::analytics().log(
        LevelCompleteEvent{logLevelId(), levelType(), seconds, difficult, difficultLevel, board.usedHint(), board.mathInfo()});
}

} // namespace sl
