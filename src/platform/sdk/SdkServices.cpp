/*
 * Gives the program one access point to its platform SDKs, held in slots belonging to the current
 * AppContext. A getter fills an empty slot with the desktop implementation on first use, while a
 * setter replaces whatever is there. useDataFolder() installs desktop versions that keep their
 * files in a folder, and reset() empties the slots again.
 */
#include "platform/sdk/SdkServices.h"

#include "platform/core/AppContext.h"

namespace sl {

namespace {

// Shared ownership matters here: the desktop consent and purchase SDKs call weak_from_this(),
// which works only for objects owned by a shared_ptr.
struct Slots {
    std::shared_ptr<IAdsSdk> ads;
    std::shared_ptr<IAnalyticsSdk> analytics;
    std::shared_ptr<IRemoteConfigSdk> remoteConfig;
    std::shared_ptr<IConsentSdk> consent;
    std::shared_ptr<ISocialSdk> social;
    std::shared_ptr<IReviewSdk> review;
    std::shared_ptr<IShareSheet> share;
    std::shared_ptr<IPurchaseSdk> purchases;
    std::shared_ptr<PurchaseSheet> purchaseSheet;
};

Slots& slots() { return AppContext::current().get<Slots>(); }

template <class I, class D, class... A> I& slotOf(std::shared_ptr<I>& slot, A&&... args) {
    if (!slot) slot = std::make_shared<D>(std::forward<A>(args)...);
    return *slot;
}

} // namespace

IAdsSdk& SdkServices::ads() { return slotOf<IAdsSdk, DesktopAdsSdk>(slots().ads); }
IAnalyticsSdk& SdkServices::analytics() { return slotOf<IAnalyticsSdk, DesktopAnalyticsSdk>(slots().analytics); }
IRemoteConfigSdk& SdkServices::remoteConfig() { return slotOf<IRemoteConfigSdk, DesktopRemoteConfigSdk>(slots().remoteConfig); }
IConsentSdk& SdkServices::consent() { return slotOf<IConsentSdk, DesktopConsentSdk>(slots().consent); }
ISocialSdk& SdkServices::social() { return slotOf<ISocialSdk, DesktopSocialSdk>(slots().social); }
IReviewSdk& SdkServices::review() { return slotOf<IReviewSdk, DesktopReviewSdk>(slots().review, std::string()); }
IShareSheet& SdkServices::share() { return slotOf<IShareSheet, DesktopShareSheet>(slots().share); }
IPurchaseSdk& SdkServices::purchases() { return slotOf<IPurchaseSdk, DesktopPurchaseSdk>(slots().purchases); }

// Passing null to this or a similar setter empties the slot, and the next getter call builds a
// fresh desktop default.
void SdkServices::setAds(std::shared_ptr<IAdsSdk> s) { slots().ads = std::move(s); }
void SdkServices::setAnalytics(std::shared_ptr<IAnalyticsSdk> s) { slots().analytics = std::move(s); }
void SdkServices::setRemoteConfig(std::shared_ptr<IRemoteConfigSdk> s) { slots().remoteConfig = std::move(s); }
void SdkServices::setConsent(std::shared_ptr<IConsentSdk> s) { slots().consent = std::move(s); }
void SdkServices::setSocial(std::shared_ptr<ISocialSdk> s) { slots().social = std::move(s); }
void SdkServices::setReview(std::shared_ptr<IReviewSdk> s) { slots().review = std::move(s); }
void SdkServices::setShare(std::shared_ptr<IShareSheet> s) { slots().share = std::move(s); }
void SdkServices::setPurchases(std::shared_ptr<IPurchaseSdk> s) { slots().purchases = std::move(s); }
// The one slot without a default: null until a sheet is set, which DesktopPurchaseSdk answers with
// a failed purchase.
PurchaseSheet* SdkServices::purchaseSheet() { return slots().purchaseSheet.get(); }
void SdkServices::setPurchaseSheet(std::shared_ptr<PurchaseSheet> s) { slots().purchaseSheet = std::move(s); }

// Replaces SDKs already in the slots, so call it before setting presenters or fakes: a presenter
// set on the earlier ads or consent object is not carried over. The purchase sheet is left as it
// was.
void SdkServices::useDataFolder(const std::filesystem::path& folder, const std::string& storeUrl) {
    auto& s = slots();
    s.ads = std::make_shared<DesktopAdsSdk>();
    s.analytics = std::make_shared<DesktopAnalyticsSdk>(folder / "analytics.jsonl");
    s.remoteConfig = std::make_shared<DesktopRemoteConfigSdk>(folder / "remote_config.json");
    s.consent = std::make_shared<DesktopConsentSdk>(folder / "consent.json");
    s.social = std::make_shared<DesktopSocialSdk>();
    s.review = std::make_shared<DesktopReviewSdk>(storeUrl);
    s.share = std::make_shared<DesktopShareSheet>(folder / "shared");
    s.purchases = std::make_shared<DesktopPurchaseSdk>();
}

// Drops the purchase sheet as well. Later getters create defaults without the data folder until
// useDataFolder() is called again.
void SdkServices::reset() { slots() = Slots{}; }

} // namespace sl
