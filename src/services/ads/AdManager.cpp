#include "services/ads/AdManager.h"

#include "platform/core/Log.h"

namespace sl {

void AdManager::init() {
    if (isInit) return;
    isInit = true;
    Log::info("[AdManager] started (no ad network attached)");
}

void AdManager::checkShowInterstitial(const std::function<void()>& callback, const std::string& placement, bool) {
    Log::debug("[Inter Ad] " + placement + ": no interstitial ready");
    if (callback) callback();
}

bool AdManager::showRewardVideo(RewardAdType, std::function<void(bool)>, const std::string&) { return false; }

} // namespace sl
