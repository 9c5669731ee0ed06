/*
 * Turns a progress record into ordered JSON and back, and keeps the completed levels of each page.
 * toJson writes the members in the order of its assignments, while parse looks them up by name, so
 * their order in the stored text does not matter for reading. completeLevel and
 * getFinishLevelMapByPage work on the same map, the first adding to it and the second leaving it
 * as it is.
 */
#include "progress/activities/ActivityData.h"

#include <algorithm>
#include <string>

namespace sl {

OrderedJson ActivityData::toJson() const {
    OrderedJson j = OrderedJson::object();
    j["activityId"] = activityId;
    j["activityType"] = activityType;
    j["startTime"] = startTime;
    j["endTime"] = endTime;
    j["popOnStart"] = popOnStart;
    j["popOnEnd"] = popOnEnd;
    j["popInfo"] = popInfo;
    OrderedJson levels = OrderedJson::object();
    // JSON keys are strings: page 3 with levels 0 and 2 becomes "3": [0, 2], and parse turns the
    // key back into a number.
    for (const auto& [page, list] : finishedLevelMap) levels[std::to_string(page)] = list;
    j["finishedLevelMap"] = std::move(levels);
    j["rewarded"] = std::vector<int>(rewarded.begin(), rewarded.end());
    return j;
}

ActivityData ActivityData::parse(const Json& node) {
    ActivityData d;
    d.activityId = json::asInt(json::member(node, "activityId"));
    d.activityType = json::asInt(json::member(node, "activityType"));
    d.startTime = json::asInt64(json::member(node, "startTime"));
    d.endTime = json::asInt64(json::member(node, "endTime"));
    d.popOnStart = json::asInt(json::member(node, "popOnStart"));
    d.popOnEnd = json::asInt(json::member(node, "popOnEnd"));
    d.popInfo = json::asInt(json::member(node, "popInfo"));
    const Json& levels = json::member(node, "finishedLevelMap");
    if (levels.is_object()) {
        for (const auto& [key, list] : levels.items()) {
            const int page = json::asInt(Json(key), -1);
            if (page < 0 || !list.is_array()) continue;
            auto& out = d.finishedLevelMap[page];
            for (const Json& v : list)
                if (v.is_number_integer()) out.push_back(json::asInt(v, -1));
        }
    }
    const Json& rewarded = json::member(node, "rewarded");
    if (rewarded.is_array())
        for (const Json& v : rewarded)
            if (v.is_number_integer() && json::asInt(v, -1) >= 0) d.rewarded.insert(json::asInt(v));
    return d;
}

bool ActivityData::completeLevel(int page, int index) {
    // operator[] makes the empty list when a page gets its first level.
    auto& list = finishedLevelMap[page];
    if (std::find(list.begin(), list.end(), index) != list.end()) return false;
    list.push_back(index);
    return true;
}

const std::vector<int>* ActivityData::getFinishLevelMapByPage(int page) const {
    // find, unlike operator[], adds no entry for an untouched page.
    auto it = finishedLevelMap.find(page);
    return it == finishedLevelMap.end() ? nullptr : &it->second;
}

} // namespace sl
