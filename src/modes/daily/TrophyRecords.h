#pragma once
// What the trophy popup lists: the daily challenge's months in year blocks, newest first, and
// the completed post cards read from their stored record, grouped by the year of their date.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Clock.h"

namespace sl::trophies {

// One year of the daily tab: its months from `start` to `end` (each a month's first day).
struct YearBlock {
    CivilTime start, end;
};
// The present year first (1 January to today), then each earlier year down to 2024, then 2023
// from June; one block from June when today is in 2023, none before.
std::vector<YearBlock> dailyYearBlocks(const CivilTime& today);
// The block's rows of three slots, newest month first; a month before the block's start is an
// empty slot.
std::vector<std::vector<std::optional<CivilTime>>> blockRows(const YearBlock& block);
constexpr float kTrophyRowHeight = 500.f;
float blockHeight(const YearBlock& block);

// One completed post card as stored: its key (activity name + "_" + card number) and its local
// completion date "dd/MM/yyyy".
struct CardEntry {
    std::string key, time;
};
// A key that may name a banner file and its URL: letters, digits and "_", 1 to 64 of them.
bool validCardKey(const std::string& key);
// The stored "ActivityAchievement" entries, oldest first; an entry that is not an object, has no
// good key or a time without "/" is skipped with one log line.
std::vector<CardEntry> readFinishedCards();
// Entries grouped by the text after the last "/" of their time, the years in the order of their
// first entry, each year's entries in list order.
std::vector<std::pair<std::string, std::vector<CardEntry>>> groupByYear(const std::vector<CardEntry>& entries);
// The activity's key within a card key: the text before its last "_"; a key without "_", or
// shorter than two characters, whole.
std::string activityOfCard(const std::string& cardKey);
// "ActivityBanner/" + key + ".png", the banner's path on the server and under the download root.
std::string bannerPath(const std::string& cardKey);

} // namespace sl::trophies
