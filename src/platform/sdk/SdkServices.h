#pragma once
// Where the game finds its SDKs. Until the app points them at the data folder they are the
// desktop stand-ins without files (nothing written); tests install fakes.
#include <filesystem>
#include <memory>

#include "platform/sdk/Ads.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/Consent.h"
#include "platform/sdk/Purchases.h"
#include "platform/sdk/RemoteConfig.h"
#include "platform/sdk/Social.h"

namespace sl {

class SdkServices {
public:
    static IAdsSdk& ads();
    static IAnalyticsSdk& analytics();
    static IRemoteConfigSdk& remoteConfig();
    static IConsentSdk& consent();
    static ISocialSdk& social();
    static IReviewSdk& review();
    static IShareSheet& share();
    static IPurchaseSdk& purchases();

    // nullptr puts back the file-less desktop stand-in.
    static void setAds(std::shared_ptr<IAdsSdk> sdk);
    static void setAnalytics(std::shared_ptr<IAnalyticsSdk> sdk);
    static void setRemoteConfig(std::shared_ptr<IRemoteConfigSdk> sdk);
    static void setConsent(std::shared_ptr<IConsentSdk> sdk);
    static void setSocial(std::shared_ptr<ISocialSdk> sdk);
    static void setReview(std::shared_ptr<IReviewSdk> sdk);
    static void setShare(std::shared_ptr<IShareSheet> sdk);
    static void setPurchases(std::shared_ptr<IPurchaseSdk> sdk);
    // The desktop purchase sheet, set by the store's screens; none until then.
    static PurchaseSheet* purchaseSheet();
    static void setPurchaseSheet(std::shared_ptr<PurchaseSheet> sheet);

    // The desktop stand-ins with their files in the data folder: analytics.jsonl,
    // remote_config.json, consent.json and the "shared" folder; review opens storeUrl.
    static void useDataFolder(const std::filesystem::path& folder, const std::string& storeUrl);
    // Every SDK back to the file-less desktop stand-in.
    static void reset();
};

} // namespace sl
