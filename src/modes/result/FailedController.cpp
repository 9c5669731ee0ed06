#include "modes/result/FailedController.h"

#include "foundation/text/LocaleManager.h"
#include "foundation/ui/UIManager.h"
#include "modes/result/ResultHooks.h"

namespace sl {

FailedController* FailedController::createAndPopup(int failType, std::function<void(bool)> callback) {
    return UIManager::Instance()->OpenPopup<FailedController>({failType, std::move(callback)});
}

int FailedController::rewardKind() const { return ResultHooks::Revive; }

void FailedController::Open(const UIArgs& args) {
    logicCanCloseFlag = false;
    UIPopupBase::Open(args);
    _failType = argAt<int>(args, 0, DailyChallenge);
    _callback = argAt<std::function<void(bool)>>(args, 1);
    startWaitingDevice();
    const bool daily = _failType == DailyChallenge;
    if (contentLabel)
        contentLabel->setText(LocaleManager::L(daily ? EnumTextKey::game_over_desc : EnumTextKey::game_over_desc_1));
    if (btnLabel) btnLabel->setText(LocaleManager::L(daily ? EnumTextKey::endless_restart : EnumTextKey::endless_giveup));
}

void FailedController::onClickAd() {
    if (_adLoading || _answered) return;
    if (!videoReady(ResultHooks::Revive)) {
        waitForVideo();
        return;
    }
    Ref<FailedController> self(this);
    auto& show = ResultHooks::get().showRewardVideo;
    if (!show) return;
    show(
        ResultHooks::Revive,
        [self](bool watched) {
            // A failed or skipped video leaves the popup for another try.
            if (self && watched) self->answer(true);
        },
        "");
}

void FailedController::onRestart() { answer(false); }

// A second answer (give-up tapped while the revive closes the popup) would undo the revive.
void FailedController::answer(bool revive) {
    if (_answered) return;
    _answered = true;
    auto callback = std::move(_callback);
    _callback = nullptr;
    if (callback) callback(revive);
    Close();
}

} // namespace sl
