#include "services/analytics/FirebaseManager.h"

#include "platform/core/Log.h"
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
}

std::string ABTestManager::getGroup(ABTestGroup group) const {
    auto it = groupMap.find(group);
    return it == groupMap.end() ? "a" : it->second;
}

} // namespace sl
