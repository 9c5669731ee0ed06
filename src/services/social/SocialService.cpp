/*
 * Passes the social and rating seams on to FacebookManager and the popup controllers. The
 * controllers' null results are dropped, and the rating prompts give no callback, so nobody hears
 * of their closing.
 */
#include "services/social/SocialService.h"

#include "services/social/FacebookManager.h"
#include "services/social/SharePopups.h"

namespace sl {

void SocialService::init(std::function<void(int)> done) { FacebookManager::Instance().initFacebookSDK(done); }
void SocialService::share(const board::BoardState& board, bool flip, std::function<void()> onClose) {
    ShareController::createAndPopup(board, flip, std::move(onClose));
}

void RatingPromptsService::openRateUs() { RateusController::createAndPopup(nullptr); }
void RatingPromptsService::openLikeUs() { LikeusController::createAndPopup(nullptr); }

} // namespace sl
