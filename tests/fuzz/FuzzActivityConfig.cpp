// The post-card activity configuration: the remote configuration's "postcard_" values (the input
// split at each byte 0x1e, up to four of them) merged and checked as a fetch brings them, the
// first of them also as the stored "activityConfig" read at launch, then every activity made
// played through, and the values fetched again in the other order.
#include <algorithm>
#include <string>
#include <vector>

#include "foundation/core/LocalStorage.h"
#include "kit/ActivityWorld.h"
#include "kit/FuzzKit.h"

using namespace sl;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    std::vector<std::string> values(1);
    for (char ch : fuzz::asText(data, size)) {
        if (ch == '\x1e' && values.size() < 4) values.emplace_back();
        else values.back() += ch;
    }
    fuzz::ActivityWorld world;
    LocalStorage::SetString(ActivityManager::configKey, values.front());
    ActivityManager& manager = ActivityManager::Instance();
    manager.initActivityFromLocal();
    manager.initActivityFromServer(values);
    for (const auto& [id, activity] : manager.getActivityMap()) fuzz::playActivity(*activity);
    (void)manager.dueStartPopup();
    (void)manager.dueEndPopup();
    std::reverse(values.begin(), values.end());
    manager.initActivityFromServer(values);
    return 0;
}
