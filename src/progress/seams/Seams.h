#pragma once
// The one access point of the seams: each answers the implementation installed by the services
// layer at start-up (or by a test), or the matching null object of NullSeams.h while none is.
// The holder is a Singleton, so dropping it (reset) brings every null object back.
#include <memory>

#include "foundation/core/Singleton.h"
#include "progress/seams/IAdService.h"
#include "progress/seams/IAnalytics.h"
#include "progress/seams/IConsent.h"
#include "progress/seams/ISocial.h"
#include "progress/seams/IStore.h"

namespace sl {

class Seams : public Singleton<Seams> {
public:
    static IAdService& ads();
    static IAnalytics& analytics();
    static IConsent& consent();
    static ISocial& social();
    static IStore& store();

    // A null pointer puts the null object back.
    static void setAds(std::shared_ptr<IAdService> ads) { Instance()._ads = std::move(ads); }
    static void setAnalytics(std::shared_ptr<IAnalytics> analytics) { Instance()._analytics = std::move(analytics); }
    static void setConsent(std::shared_ptr<IConsent> consent) { Instance()._consent = std::move(consent); }
    static void setSocial(std::shared_ptr<ISocial> social) { Instance()._social = std::move(social); }
    static void setStore(std::shared_ptr<IStore> store) { Instance()._store = std::move(store); }
    // Every seam back to its null object.
    static void reset() { Release(); }

private:
    friend class Singleton<Seams>;
    Seams() = default;

    std::shared_ptr<IAdService> _ads;
    std::shared_ptr<IAnalytics> _analytics;
    std::shared_ptr<IConsent> _consent;
    std::shared_ptr<ISocial> _social;
    std::shared_ptr<IStore> _store;
};

} // namespace sl
