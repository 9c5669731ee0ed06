#include "services/ServiceHooks.h"

#include "foundation/text/TableLevel.h"
#include "modes/profile/ProfileManager.h"
#include "services/analytics/FirebaseManager.h"
#include "services/analytics/LogManager.h"

namespace sl {

void installServiceHooks() {
    auto& hooks = ProfileHooks::get();
    hooks.logCustomEvent = [](const std::string& name) { LogManager::Instance().logCustomEvent(name); };
    hooks.logItemChange = [](const std::string& type, const std::string& reason, int left, int change,
                             const std::string& param) {
        LogManager::Instance().logItemChange(type, reason, left, change, param);
    };
    TableLevel::setDifficultGroupProvider(
        [] { return ABTestManager::Instance().getGroup(ABTestManager::ABTestGroup::test_difficult); });
}

} // namespace sl
