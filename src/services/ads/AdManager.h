#pragma once
// The ad policy, as far as the main screen and the boards call it so far. Rewarded videos go
// through the ads SDK (on the desktop its stand-in shows a placeholder with a countdown and
// always reports back); interstitials are not shown yet, so a request runs its callback at
// once, and the banner calls do nothing. The pacing rules come with the policy.
#include <functional>
#include <string>

#include "foundation/core/Singleton.h"

namespace sl {

struct AdEvent;

class AdManager : public Singleton<AdManager> {
public:
    enum class RewardAdType { Tips = 1, Revive = 6, DailyChallenge = 7 };
    static constexpr const char* kRewardedUnit = "rewarded";

    bool isInit = false;

    // Attaches the SDK in place (SdkServices::ads) and loads the rewarded unit.
    void init();
    void checkShowInterstitial(const std::function<void()>& callback, const std::string& placement, bool ignoreInterval);
    void showInterstitialFromBackGround() {}
    // False before init; the kind is not looked at.
    bool isRVReady(RewardAdType) const;
    // False when no video can show (closeCB is then not kept). Otherwise closeCB gets true when
    // the reward is earned and false when the video closes or fails; a paid video reports both.
    bool showRewardVideo(RewardAdType adType, std::function<void(bool)> closeCB, const std::string& from);
    void showBanner() {}
    void hideBanner() {}
    void setNoAdFlag(bool flag) { _noAdFlag = flag; }
    // Ads off for good: the flag, "remove_ad" = 1 stored, the banner hidden, then "RemoveAd".
    void removeAd();
    bool noAdFlag() const { return _noAdFlag; }

    void onAdEvent(const AdEvent& e);

private:
    friend class Singleton<AdManager>;
    AdManager() = default;
    bool _noAdFlag = false;
    std::function<void(bool)> _rewardCallback;
};

} // namespace sl
