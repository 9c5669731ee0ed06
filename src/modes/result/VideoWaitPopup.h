#pragma once
// The waiting device that the game-over and the no-hint popups share: a video button (or, when
// the device was offline at opening, a no-internet button), and, when the player asks for a
// video that is not ready, a 7-second countdown while a check once a second looks for one.
// Waiting ends at the first check that finds a video (the player then taps again), at the
// end of the countdown, or with the popup.
#include <string>

#include "foundation/ui/UIPopupBase.h"
#include "modes/result/CountDown.h"
#include "progress/seams/IAdService.h"

namespace sl {

class VideoWaitPopup : public UIPopupBase {
public:
    static constexpr int WaitSeconds = 7;
    static constexpr float CheckInterval = 1.f;

    Ref<Node> tryAgainButton, noInternetButton, adIcon;
    Ref<CountDown> countDown;

    bool adLoading() const { return _adLoading; }
    std::string typeName() const override { return "VideoWaitPopup"; }

protected:
    bool _adLoading = false;

    // The buttons by the network state and the repeating ready check; call after the base Open.
    void startWaitingDevice();
    bool videoReady(RewardKind reward) const;
    // No video yet: icon hidden, the countdown running; its end brings the icon back.
    void waitForVideo();
    void readyCheck(RewardKind reward);
    virtual RewardKind rewardKind() const = 0;
};

} // namespace sl
