/*
 * Starts analytics and fetches remote values, both through callbacks, so Init may return before
 * either has finished. Fetched postcard values go to the activity manager, and A/B groups are
 * looked up in a map with a default.
 */
#include "services/analytics/FirebaseManager.h"

#include <vector>

#include "progress/activities/ActivityManager.h"
#include "platform/core/Log.h"
#include "platform/sdk/RemoteConfig.h"
#include "platform/sdk/SdkServices.h"

namespace sl {

void FirebaseManager::Init() {
    SdkServices::analytics().checkDependencies([](bool available) {
        if (!available) {
            Log::error("[FirebaseManager] analytics is not available");
            return;
        }
        FirebaseManager::Instance()._firebaseInitialized = true;
    });
    // Does not wait for the dependency check, so remote values are fetched even when analytics is
    // unavailable.
    fetchRemoteConfig();
}

void FirebaseManager::fetchRemoteConfig() {
    SdkServices::remoteConfig().fetch(0, [](FetchTaskResult result) {
        if (result.cancelled || result.faulted) {
            Log::info("[RemoteConfig] fetch did not complete");
            return;
        }
        // The values are read only inside this callback, after activation has reported back.
        SdkServices::remoteConfig().activate([](bool) {
            IRemoteConfigSdk& rc = SdkServices::remoteConfig();
            // Every "postcard_" value at once: the activities are the union of their events.
            std::vector<std::string> postCards;
            for (const std::string& key : rc.keys())
                if (key.rfind("postcard_", 0) == 0) postCards.push_back(rc.getString(key));
            // With no postcard values the activity manager is left untouched instead of getting an
            // empty list.
            if (!postCards.empty()) ActivityManager::Instance().initActivityFromServer(postCards);
        });
    });
}

std::string ABTestManager::getGroup(ABTestGroup group) const {
    auto it = groupMap.find(group);
    return it == groupMap.end() ? "a" : it->second;
}

} // namespace sl
