/*
 * Stands in for each uninstalled service with a log line, an immediate answer or both. Callbacks
 * that are given run before the call returns, so a caller waiting on one goes on, but must be
 * ready for it that early.
 */
#include "progress/seams/NullSeams.h"

#include "platform/core/Log.h"
#include "foundation/core/EventManager.h"
#include "progress/profile/ProfileManager.h"

namespace sl {

void NullAdService::init() { Log::info("[AdManager] init"); }

void NullAdService::checkShowInterstitial(std::function<void()> callback, const std::string& placement, bool) {
    Log::info("[Inter Ad] " + placement + ": none shown");
    // The caller's next step hangs on this callback, so it runs although no ad was shown.
    if (callback) callback();
}

void NullAdService::removeAd() {
    // Stored before the event is raised, so that a listener reading the profile finds the flag
    // set.
    ProfileManager::Instance().setRmoveAdFlag();
    EventManager::Instance().TriggerEvent(EventManager::Keys::RemoveAd);
}

void NullAdService::showRewardVideo(RewardKind, std::function<void(bool)> done, const std::string&) {
    // false means not watched, so no reward is due.
    if (done) done(false);
}

void NullAnalytics::init() { Log::info("[GameController] analytics: recorded locally"); }

void NullAnalytics::checkRetentionEvent() { Log::info("[LogManager] checkRetentionEvent"); }

void NullAnalytics::log(const LogEvent& record) { Log::info(record.line()); }

void NullRatingPrompts::openRateUs() { Log::info("[Result] the rate-us prompt is not available yet"); }
void NullRatingPrompts::openLikeUs() { Log::info("[Result] the like-us prompt is not available yet"); }

void NullPurchases::purchase(const std::string& productId, std::function<void(PurchaseResult)> done) {
    Log::info("[StoreManager] no store here: " + productId + " not bought");
    if (done) done(PurchaseResult::Failed);
}

void NullDailyPart::openTrophies() { Log::info("[GameController] trophies are not available yet"); }
void NullDailyPart::hideDailySelectItem() { Log::info("[Result] the daily tab is not available yet"); }

void NullStoreScreens::openReward(const std::vector<Item>&, const std::string& productId) {
    Log::info("[StoreManager] no reward popup here for " + productId);
}

} // namespace sl
