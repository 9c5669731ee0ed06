/*
 * Passes the seam calls on to the Facebook manager and the popups. A share hands over an empty
 * item list, and the rating prompts give no close callback.
 */
#include "services/social/SocialService.h"

#include "services/social/FacebookManager.h"
#include "services/social/SharePopups.h"

namespace sl {

void SocialService::init(std::function<void(int)> done) { FacebookManager::Instance().initFacebookSDK(done); }
void SocialService::share(std::function<void()> onClose) {
    ShareController::createAndPopup({}, false, std::move(onClose));
}

void StoreService::openRateUs() { RateusController::createAndPopup(nullptr); }
void StoreService::openLikeUs() { LikeusController::createAndPopup(nullptr); }

} // namespace sl
