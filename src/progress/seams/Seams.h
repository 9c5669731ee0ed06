#pragma once
// The one access point of the seams: each answers the implementation installed by the services
// layer at start-up, by the screens that own it, or by a test, or the matching null object of
// NullSeams.h while none is. The holder is a Singleton, so dropping it (reset) brings every null
// object back.
#include <memory>

#include "foundation/core/Singleton.h"
#include "progress/seams/IAdService.h"
#include "progress/seams/IAnalytics.h"
#include "progress/seams/IConsent.h"
#include "progress/seams/IHomeParts.h"
#include "progress/seams/IPurchases.h"
#include "progress/seams/IRatingPrompts.h"
#include "progress/seams/ISocial.h"
#include "progress/seams/IStoreScreens.h"

namespace sl {

class Seams : public Singleton<Seams> {
public:
    static IAdService& ads();
    static IAnalytics& analytics();
    static IConsent& consent();
    static ISocial& social();
    static IRatingPrompts& ratingPrompts();
    static IPurchases& purchases();
    static IDailyPart& dailyPart();
    static IActivityPart& activityPart();
    static IStoreScreens& storeScreens();

    // A null pointer puts the null object back.
    static void setAds(std::shared_ptr<IAdService> ads) { Instance()._ads = std::move(ads); }
    static void setAnalytics(std::shared_ptr<IAnalytics> analytics) { Instance()._analytics = std::move(analytics); }
    static void setConsent(std::shared_ptr<IConsent> consent) { Instance()._consent = std::move(consent); }
    static void setSocial(std::shared_ptr<ISocial> social) { Instance()._social = std::move(social); }
    static void setRatingPrompts(std::shared_ptr<IRatingPrompts> prompts) { Instance()._ratingPrompts = std::move(prompts); }
    static void setPurchases(std::shared_ptr<IPurchases> purchases) { Instance()._purchases = std::move(purchases); }
    static void setDailyPart(std::shared_ptr<IDailyPart> part) { Instance()._dailyPart = std::move(part); }
    static void setActivityPart(std::shared_ptr<IActivityPart> part) { Instance()._activityPart = std::move(part); }
    static bool hasActivityPart() { return Instance()._activityPart != nullptr; }
    static void setStoreScreens(std::shared_ptr<IStoreScreens> screens) { Instance()._storeScreens = std::move(screens); }
    // Every seam back to its null object.
    static void reset() { Release(); }

private:
    friend class Singleton<Seams>;
    Seams() = default;

    std::shared_ptr<IAdService> _ads;
    std::shared_ptr<IAnalytics> _analytics;
    std::shared_ptr<IConsent> _consent;
    std::shared_ptr<ISocial> _social;
    std::shared_ptr<IRatingPrompts> _ratingPrompts;
    std::shared_ptr<IPurchases> _purchases;
    std::shared_ptr<IDailyPart> _dailyPart;
    std::shared_ptr<IActivityPart> _activityPart;
    std::shared_ptr<IStoreScreens> _storeScreens;
};

} // namespace sl
