/*
 * Shows and flips the stored auto-hint flag, and takes the player home from a paused board.
 */
#include "modes/popups/PausedController.h"

#include "progress/seams/Seams.h"
#include "foundation/core/EventManager.h"
#include "foundation/core/LocalStorage.h"
#include "platform/scene/Node.h"

namespace sl {

void PausedController::Open(const UIArgs& args) {
    UIPopupBase::Open(args);
    _gameController = argAt<BoardScreenRef>(args, 0);
    _isDailyChallenge = argAt<bool>(args, 1, false);
    refreshHint();
}

void PausedController::refreshHint() {
    // A flag that was never stored reads as true, so the mark starts shown and the first tap
    // stores false; onClickAutoHint must use the same default.
    if (hintSelect) hintSelect->setActive(LocalStorage::GetBool(AutoHintKey, true));
}

void PausedController::onClickAutoHint() {
    LocalStorage::SetBool(AutoHintKey, !LocalStorage::GetBool(AutoHintKey, true));
    refreshHint();
}

void PausedController::onMain() {
    // The ad's callback is empty because going home does not wait for it.
    Seams::ads().checkShowInterstitial([] {}, "pause_click_home", false);
    if (_gameController) _gameController->onHome();
    if (_isDailyChallenge) EventManager::Instance().TriggerEvent(EventManager::Keys::DailyChallengeGoHome);
    Close();
}

} // namespace sl
