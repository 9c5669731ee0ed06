/*
 * Both buttons end in answer(), which passes the result on once and closes the popup. Giving up
 * gets there directly; a revive gets there only from the video's callback, after a video watched
 * to the end. When no video is ready the tap turns into a wait instead.
 */
#include "modes/result/FailedController.h"

#include "progress/seams/Seams.h"
#include "foundation/text/LocaleManager.h"
#include "foundation/ui/UIManager.h"

namespace sl {

FailedController* FailedController::createAndPopup(int failType, std::function<void(bool)> callback) {
    return UIManager::Instance()->OpenPopup<FailedController>({failType, std::move(callback)});
}

RewardKind FailedController::rewardKind() const { return RewardKind::Revive; }

void FailedController::Open(const UIArgs& args) {
    logicCanCloseFlag = false;
    UIPopupBase::Open(args);
    _failType = argAt<int>(args, 0, DailyChallenge);
    _callback = argAt<std::function<void(bool)>>(args, 1);
    startWaitingDevice();
    // A missing fail type counts as daily, and a value other than DailyChallenge gets the endless
    // texts.
    const bool daily = _failType == DailyChallenge;
    if (contentLabel)
        contentLabel->setText(LocaleManager::L(daily ? EnumTextKey::game_over_desc : EnumTextKey::game_over_desc_1));
    if (btnLabel) btnLabel->setText(LocaleManager::L(daily ? EnumTextKey::endless_restart : EnumTextKey::endless_giveup));
}

void FailedController::onClickAd() {
    if (_adLoading || _answered) return;
    if (!videoReady(RewardKind::Revive)) {
        waitForVideo();
        return;
    }
    // The callback can come after the popup has gone, so it holds a Ref and checks it before
    // answering.
    Ref<FailedController> self(this);
    Seams::ads().showRewardVideo(
        RewardKind::Revive,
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
    // Set before the callback runs, so an answer given from inside it is dropped. The callback
    // runs before Close(), so it is called while the popup is still open.
    _answered = true;
    auto callback = std::move(_callback);
    _callback = nullptr;
    if (callback) callback(revive);
    Close();
}

} // namespace sl
