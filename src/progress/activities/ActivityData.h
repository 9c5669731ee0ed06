#pragma once
// ActivityData: one activity's progress record, stored under "{name}_{id}_data" as compact JSON
// with its keys in a fixed order. A member added later goes last, and a record written before
// it reads it as its default, so old records stay readable.
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "platform/core/Json.h"

namespace sl {

class ActivityData {
public:
    int activityId = 0;
    int activityType = 0;
    int64_t startTime = 0;
    int64_t endTime = 0;
    int popOnStart = 0;
    int popOnEnd = 0;
    int popInfo = 0;
    // Page -> the level indexes completed on it, in the order of completion.
    std::map<int, std::vector<int>> finishedLevelMap;
    // Pages whose reward was granted (and entered among the completed cards).
    std::set<int> rewarded;

    OrderedJson toJson() const;
    // Missing or damaged members read as 0 and as empty.
    static ActivityData parse(const Json& node);

    // Appends `index` to the page's list unless it is there already; false when it was.
    bool completeLevel(int page, int index);
    // The page's list, or null.
    const std::vector<int>* getFinishLevelMapByPage(int page) const;
};

} // namespace sl
