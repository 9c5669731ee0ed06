/*
 * Runs rewarded videos through the ads SDK and keeps the callback of the one in progress. init
 * attaches the event listener and loads the unit, showRewardVideo stores the callback and starts
 * the video, and onAdEvent later answers through it. That stored callback doubles as the mark that
 * a video is open, so it has to be cleared when the video ends.
 */
#include "services/ads/AdManager.h"

#include "foundation/core/EventManager.h"
#include "platform/core/Log.h"
#include "progress/profile/ProfileManager.h"
#include "platform/sdk/SdkServices.h"
#include "services/ads/AdPlaceholderController.h"

namespace sl {

void AdManager::init() {
    if (isInit) return;
    isInit = true;
    IAdsSdk& sdk = SdkServices::ads();
    // Only the desktop SDK takes a presenter. If the placeholder cannot open, closed runs at once
    // so the request still ends.
    if (auto* desktop = dynamic_cast<DesktopAdsSdk*>(&sdk))
        desktop->setPresenter([](const std::string& kind, const std::string& placement, std::function<void()> closed) {
            if (!AdPlaceholderController::createAndPopup(kind, placement, closed) && closed) closed();
        });
    // The listener reaches the manager in force when a report arrives, never a dropped one.
    sdk.initialize([](const AdEvent& e) {
        if (AdManager::InstanceExists()) AdManager::Instance().onAdEvent(e);
    });
    sdk.loadRewarded(kRewardedUnit);
    Log::info("[AdManager] started");
}

void AdManager::checkShowInterstitial(const std::function<void()>& callback, const std::string& placement, bool) {
    Log::debug("[Inter Ad] " + placement + ": no interstitial ready");
    if (callback) callback();
}

void AdManager::removeAd() {
    _noAdFlag = true;
    ProfileManager::Instance().setRmoveAdFlag();
    hideBanner();
    Log::info("[AdManager] ads removed");
    EventManager::Instance().TriggerEvent(EventManager::Keys::RemoveAd);
}

bool AdManager::isRVReady(RewardAdType) const { return isInit && SdkServices::ads().isRewardedReady(kRewardedUnit); }

bool AdManager::showRewardVideo(RewardAdType type, std::function<void(bool)> closeCB, const std::string& from) {
    if (!isRVReady(type)) return false;
    // A video still open keeps its own answer; a second one is not started over it.
    if (_rewardCallback) return false;
    // An empty closeCB becomes a function that does nothing, since an empty _rewardCallback would
    // read as no video open.
    _rewardCallback = closeCB ? std::move(closeCB) : [](bool) {};
    SdkServices::ads().showRewarded(kRewardedUnit, from);
    return true;
}

void AdManager::onAdEvent(const AdEvent& e) {
    switch (e.kind) {
    case AdEventKind::RewardedReward:
        // The callback stays stored here: the later hidden event still has to answer false and
        // free the slot.
        if (_rewardCallback) _rewardCallback(true);
        break;
    case AdEventKind::RewardedHidden:
    case AdEventKind::RewardedShowFailed: {
        // The slot is emptied before the call, so the callback may itself start another video
        // without being refused.
        auto cb = std::move(_rewardCallback);
        _rewardCallback = nullptr;
        if (cb) cb(false);
        break;
    }
    case AdEventKind::RewardedLoadFailed:
        Log::info("[AdManager] rewarded video failed to load: " + e.message);
        break;
    default:
        break;
    }
}

} // namespace sl
