/*
 * Creates the service objects and hands each to the lower layer's holder as a shared pointer, so
 * those layers call interfaces and need not include the services. Most go to Seams; the purchase
 * sheet goes to SdkServices and the difficulty group to TableLevel, through a small adapter
 * defined here.
 */
#include "services/InstallSeams.h"

#include <memory>

#include "foundation/text/TableLevel.h"
#include "progress/seams/Seams.h"
#include "services/ads/AdService.h"
#include "services/analytics/AnalyticsService.h"
#include "services/analytics/FirebaseManager.h"
#include "services/consent/ConsentService.h"
#include "services/social/SocialService.h"
#include "modes/store/StoreRewardController.h"
#include "platform/sdk/SdkServices.h"
#include "services/store/PurchaseService.h"
#include "services/store/PurchaseSheetController.h"

namespace sl {
namespace {

class AbTestDifficultGroup : public IDifficultGroup {
public:
    // Looks the group up on every call and keeps no copy, so a changed group shows at the next
    // call.
    std::string difficultGroup() override {
        return ABTestManager::Instance().getGroup(ABTestManager::ABTestGroup::test_difficult);
    }
};

} // namespace

void installSeams() {
    Seams::setAds(std::make_shared<AdService>());
    Seams::setAnalytics(std::make_shared<AnalyticsService>());
    Seams::setConsent(std::make_shared<ConsentService>());
    Seams::setSocial(std::make_shared<SocialService>());
    Seams::setRatingPrompts(std::make_shared<RatingPromptsService>());
    Seams::setPurchases(std::make_shared<PurchaseService>());
    Seams::setStoreScreens(std::make_shared<StoreScreens>());
    SdkServices::setPurchaseSheet(std::make_shared<PurchaseSheetScreen>());
    TableLevel::setDifficultGroup(std::make_shared<AbTestDifficultGroup>());
}

} // namespace sl
