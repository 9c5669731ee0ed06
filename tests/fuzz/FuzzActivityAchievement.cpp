// The completed post cards as stored ("ActivityAchievement"): read by the trophy popup and
// grouped by year, read by the activities and a card added to them, after which the popup
// finds that card whatever was stored before.
#include <cstdlib>

#include "foundation/core/LocalStorage.h"
#include "kit/ActivityWorld.h"
#include "kit/FuzzKit.h"
#include "modes/daily/TrophyRecords.h"

using namespace sl;

namespace {

void readAsThePopupDoes() {
    const auto cards = trophies::readFinishedCards();
    for (const auto& [year, entries] : trophies::groupByYear(cards))
        for (const auto& e : entries) {
            (void)trophies::activityOfCard(e.key);
            (void)trophies::bannerPath(e.key);
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    fuzz::ActivityWorld world;
    LocalStorage::SetString(ActivityManager::achievementKey, std::string(fuzz::asText(data, size)));
    readAsThePopupDoes();
    ActivityManager& manager = ActivityManager::Instance();
    (void)manager.getFinishPostCard();
    manager.saveFinishPostCard("christmas_1");
    const auto cards = trophies::readFinishedCards();
    if (cards.empty() || cards.back().key != "christmas_1") std::abort();
    readAsThePopupDoes();
    return 0;
}
