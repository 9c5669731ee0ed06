// An activity's stored progress record ("{name}_{id}_data") read when its activity is made, the
// activity played through on it, and the record it writes read back the same.
#include <cstdlib>

#include "foundation/core/LocalStorage.h"
#include "kit/ActivityWorld.h"
#include "kit/FuzzKit.h"

using namespace sl;

namespace {

// "christmas", id 7, open around now, with a card of 2 rows and one of 3.
const char* const kConfig =
    R"({"events":[{"id":7,"eventName":"christmas","eventType":1,"startTime":1773057600000,"endTime":1773230400000,)"
    R"("appVersion":0,"postCards":[{"levelList":[[1,2],[3,4]],"rewards":[[0,6]]},)"
    R"({"levelList":[[1,1,1],[2,2,2],[4,4,4]],"rewards":[[0,8]]}]}]})";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    fuzz::ActivityWorld world;
    LocalStorage::SetString("christmas_7_data", std::string(fuzz::asText(data, size)));
    ActivityManager::Instance().initActivityFromServer(std::string(kConfig));
    ActivityBase* activity = ActivityManager::Instance().findActivity(7);
    if (!activity) std::abort(); // the fixed event always passes its checks
    if (const ActivityData* record = activity->getActivityData()) {
        const auto written = record->toJson().dump();
        if (ActivityData::parse(*json::parse(written)).toJson().dump() != written) std::abort();
    }
    fuzz::playActivity(*activity);
    return 0;
}
