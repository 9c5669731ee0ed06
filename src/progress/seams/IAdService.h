#pragma once
// What the board and the game's flows ask of the advertising layer above them. The services
// layer implements it over the ad SDK; until it is installed, Seams::ads() answers with no ads
// at all (see NullSeams.h).
#include <functional>
#include <string>

namespace sl {

// The rewarded-video kinds the game asks for (the ad manager's RewardAdType numbers).
enum class RewardKind : int { Tips = 1, Revive = 6, DailyChallenge = 7 };

class IAdService {
public:
    virtual ~IAdService() = default;

    virtual void init() = 0;
    virtual void showBanner() = 0;
    virtual void hideBanner() = 0;
    // Shows an interstitial when the policy allows; `callback` runs afterwards either way.
    virtual void checkShowInterstitial(std::function<void()> callback, const std::string& placement,
                                       bool ignoreInterval) = 0;
    virtual void showInterstitialFromBackGround() = 0;

    virtual bool isRVReady(RewardKind reward) = 0;
    // `done` gets true when the video was watched to the end. A video that cannot show answers
    // false at once, so that no caller waits for ever; `done` may run with true and later with
    // false: only true grants.
    virtual void showRewardVideo(RewardKind reward, std::function<void(bool watched)> done,
                                 const std::string& placement) = 0;

    virtual void setNoAds(bool noAds) = 0;
    // Switches the ads off for good, as a bought "noads" does: stored ("remove_ad" = 1), the
    // banner hidden and "RemoveAd" raised.
    virtual void removeAd() = 0;
    // True while a full-screen ad covers the game: on a phone the game does not run under it,
    // so its clock does not either.
    virtual bool fullScreenAdShowing() = 0;
};

} // namespace sl
