/*
 * Works out what the trophy popup lists, without touching any node. For the daily tab,
 * dailyYearBlocks splits the time since the first month into years, and blockRows and blockHeight
 * turn one block into slots and a height. For the cards, readFinishedCards drops unusable stored
 * entries and groupByYear sorts the rest under their years; activityOfCard and bannerPath then
 * derive a name key and a picture path from a card's key.
 */
#include "modes/daily/TrophyRecords.h"

#include <cmath>

#include "foundation/core/LocalStorage.h"
#include "modes/daily/DailyCalendar.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "progress/daily/DailyChallengeManager.h"

namespace sl::trophies {

std::vector<YearBlock> dailyYearBlocks(const CivilTime& today) {
    const int startYear = DailyChallengeManager::startYear;
    const CivilTime first = daily::firstMonth();
    std::vector<YearBlock> blocks;
    if (today.year < startYear) return blocks;
    const CivilTime now = daily::monthFirst(today);
    if (today.year == startYear) {
        blocks.push_back({first, now});
        return blocks;
    }
    blocks.push_back({daily::date(today.year, 1, 1), now});
    // Stops short of the start year, which is added below because it begins at the first month
    // instead of January. For a day in March 2026 the loop adds 2025 and 2024.
    for (int y = today.year - 1; y > startYear; --y) blocks.push_back({daily::date(y, 1, 1), daily::date(y, 12, 1)});
    blocks.push_back({first, daily::date(startYear, 12, 1)});
    return blocks;
}

std::vector<std::vector<std::optional<CivilTime>>> blockRows(const YearBlock& block) {
    const CivilTime m = daily::monthFirst(block.end);
    // Rounds up to whole rows of three, counted from January to the end month: July gives (7 + 2)
    // / 3 = 3 rows, holding July to May, April to February, then January and two empty slots.
    const int rows = (m.month + 2) / 3;
    std::vector<std::vector<std::optional<CivilTime>>> out(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r)
        for (int k = 0; k < 3; ++k) {
            const CivilTime month = daily::addMonths(m, -(3 * r + k));
            if (daily::monthBefore(month, block.start)) out[static_cast<size_t>(r)].push_back(std::nullopt);
            else out[static_cast<size_t>(r)].push_back(month);
        }
    return out;
}

// Must follow the row count of blockRows: three rows give 3 * 500 + 95 = 1595.
float blockHeight(const YearBlock& block) {
    return kTrophyRowHeight * static_cast<float>(blockRows(block).size()) + 95.f;
}

bool validCardKey(const std::string& key) {
    if (key.empty() || key.size() > 64) return false;
    // The unsigned type matters, since isalnum is undefined for negative values. With "/" and "."
    // refused, bannerPath(key) names one picture directly in its folder.
    for (unsigned char c : key)
        if (!std::isalnum(c) && c != '_') return false;
    return true;
}

std::vector<CardEntry> readFinishedCards() {
    std::vector<CardEntry> out;
    const std::string text = LocalStorage::GetString("ActivityAchievement", "");
    if (text.empty()) return out;
    std::string error;
    auto list = json::parse(text, json::limits::StoredValue, &error);
    if (!list || !list->is_array()) {
        Log::warning("[Trophy] stored \"ActivityAchievement\" is not a JSON array; no cards shown");
        return out;
    }
    for (const Json& e : *list) {
        const Json* key = e.is_object() && e.contains("key") ? &e["key"] : nullptr;
        const Json* time = e.is_object() && e.contains("time") ? &e["time"] : nullptr;
        // The order counts: presence and type are tested before the text is read. The "/" is
        // required because groupByYear cuts the year after the last one.
        if (!key || !key->is_string() || !validCardKey(key->get<std::string>()) || !time || !time->is_string() ||
            time->get<std::string>().find('/') == std::string::npos) {
            Log::warning("[Trophy] a completed card entry is not usable; skipped: " + e.dump().substr(0, 120));
            continue;
        }
        out.push_back({key->get<std::string>(), time->get<std::string>()});
    }
    return out;
}

std::vector<std::pair<std::string, std::vector<CardEntry>>> groupByYear(const std::vector<CardEntry>& entries) {
    std::vector<std::pair<std::string, std::vector<CardEntry>>> years;
    for (const CardEntry& e : entries) {
        // "05/11/2024" gives "2024". A time without "/" would become its own group whole, since
        // npos + 1 is 0.
        const std::string year = e.time.substr(e.time.rfind('/') + 1);
        auto it = std::find_if(years.begin(), years.end(), [&](const auto& y) { return y.first == year; });
        if (it == years.end()) years.push_back({year, {e}});
        else it->second.push_back(e);
    }
    return years;
}

// "spring_post_12" gives "spring_post": only the last "_" separates the card number, so an
// activity's name may contain others.
std::string activityOfCard(const std::string& cardKey) {
    const auto cut = cardKey.rfind('_');
    if (cardKey.size() < 2 || cut == std::string::npos) return cardKey;
    return cardKey.substr(0, cut);
}

std::string bannerPath(const std::string& cardKey) { return "ActivityBanner/" + cardKey + ".png"; }

} // namespace sl::trophies
