#pragma once
// The ad seam over AdManager; a full-screen ad covers the game while its placeholder is open.
#include "progress/seams/IAdService.h"

namespace sl {

class AdService : public IAdService {
public:
    void init() override;
    void showBanner() override;
    void hideBanner() override;
    void checkShowInterstitial(std::function<void()> callback, const std::string& placement,
                               bool ignoreInterval) override;
    void showInterstitialFromBackGround() override;
    bool isRVReady(RewardKind reward) override;
    void showRewardVideo(RewardKind reward, std::function<void(bool)> done, const std::string& placement) override;
    void setNoAds(bool noAds) override;
    void removeAd() override;
    bool fullScreenAdShowing() override;
};

} // namespace sl
