/*
 * Chooses the button for the network state and runs the wait for a video. The flag _adLoading
 * marks a wait: waitForVideo sets it, and either the countdown's end or readyCheck clears it and
 * brings the icon back.
 */
#include "modes/result/VideoWaitPopup.h"

#include "progress/seams/Seams.h"
#include "foundation/core/NetworkUtil.h"
#include "platform/anim/Timers.h"
#include "platform/scene/Node.h"

namespace sl {

namespace {
void setShown(const Ref<Node>& n, bool on) {
    if (n) n->setActive(on);
}
} // namespace

void VideoWaitPopup::startWaitingDevice() {
    // Decided once: a connection that comes later does not bring the video button back.
    const bool online = NetworkUtil::isNetworkConnected();
    setShown(tryAgainButton, online);
    setShown(noInternetButton, !online);
    if (countDown && countDown->node() && !countDown->running()) countDown->node()->setActive(false);
    Ref<VideoWaitPopup> self(this);
    // The check ticks whether or not a wait is on; readyCheck ignores the ticks outside one.
    Timers::every(Owner(this), CheckInterval, [self] {
        if (self) self->readyCheck(self->rewardKind());
    });
}

bool VideoWaitPopup::videoReady(RewardKind reward) const { return Seams::ads().isRVReady(reward); }

void VideoWaitPopup::waitForVideo() {
    _adLoading = true;
    setShown(adIcon, false);
    // Without a countdown the wait has no time limit and lasts until readyCheck finds a video.
    if (!countDown) return;
    Ref<VideoWaitPopup> self(this);
    countDown->start(WaitSeconds, [self] {
        if (!self) return;
        setShown(self->adIcon, true);
        self->_adLoading = false;
    });
}

void VideoWaitPopup::readyCheck(RewardKind reward) {
    if (!_adLoading || !videoReady(reward)) return;
    _adLoading = false;
    if (countDown) countDown->stop();
    setShown(adIcon, true);
}

} // namespace sl
