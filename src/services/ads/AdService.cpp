/*
 * Passes the game's ad requests on to the AdManager singleton and holds no state of its own. Most
 * calls go straight through; showRewardVideo also makes sure that a refused request is answered.
 */
#include "services/ads/AdService.h"

#include <memory>

#include "foundation/ui/UIManager.h"
#include "services/ads/AdManager.h"
#include "services/ads/AdPlaceholderController.h"

namespace sl {

namespace {
AdManager& ads() { return AdManager::Instance(); }
// Converts by number, so the values of RewardKind must match those of RewardAdType.
AdManager::RewardAdType kindOf(RewardKind reward) { return static_cast<AdManager::RewardAdType>(reward); }
} // namespace

void AdService::init() { ads().init(); }
void AdService::showBanner() { ads().showBanner(); }
void AdService::hideBanner() { ads().hideBanner(); }

void AdService::checkShowInterstitial(std::function<void()> callback, const std::string& placement,
                                      bool ignoreInterval) {
    ads().checkShowInterstitial(callback, placement, ignoreInterval);
}

void AdService::showInterstitialFromBackGround() { ads().showInterstitialFromBackGround(); }

bool AdService::isRVReady(RewardKind reward) { return ads().isRVReady(kindOf(reward)); }

// The callback sits behind a shared pointer because both the lambda given to the manager and the
// refusal path below need it. A refused request answers false once; a video watched to the reward
// answers true and then false on closing, so the caller must not take the false as a withdrawal.
void AdService::showRewardVideo(RewardKind reward, std::function<void(bool)> done, const std::string& placement) {
    // The manager drops its callback when no video can show; the caller still gets its answer.
    auto answer = std::make_shared<std::function<void(bool)>>(std::move(done));
    const bool shown = ads().showRewardVideo(
        kindOf(reward),
        [answer](bool watched) {
            if (*answer) (*answer)(watched);
        },
        placement);
    if (!shown && *answer) (*answer)(false);
}

void AdService::setNoAds(bool noAds) { ads().setNoAdFlag(noAds); }
void AdService::removeAd() { ads().removeAd(); }

bool AdService::fullScreenAdShowing() {
    return UIManager::Instance()->FindUI<AdPlaceholderController>() != nullptr;
}

} // namespace sl
