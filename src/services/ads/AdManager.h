#pragma once
// The ad policy, as far as the main screen and the boards call it so far. No ad network is
// attached yet, so no ad is ever ready: an interstitial request runs its callback at once, no
// rewarded video shows and the banner calls do nothing. The pacing rules come with the policy.
#include <functional>
#include <string>

#include "foundation/core/Singleton.h"

namespace sl {

class AdManager : public Singleton<AdManager> {
public:
    enum class RewardAdType { Tips = 1, Revive = 6, DailyChallenge = 7 };

    bool isInit = false;

    void init();
    void checkShowInterstitial(const std::function<void()>& callback, const std::string& placement, bool ignoreInterval);
    void showInterstitialFromBackGround() {}
    bool isRVReady(RewardAdType) const { return false; }
    // Never shows here: false, and the callback is neither kept nor run.
    bool showRewardVideo(RewardAdType adType, std::function<void(bool)> closeCB, const std::string& from);
    void showBanner() {}
    void hideBanner() {}
    void setNoAdFlag(bool flag) { _noAdFlag = flag; }
    bool noAdFlag() const { return _noAdFlag; }

private:
    friend class Singleton<AdManager>;
    AdManager() = default;
    bool _noAdFlag = false;
};

} // namespace sl
