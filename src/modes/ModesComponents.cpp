/*
 * Passes one registry to the register function of each screen group, so a component joins through
 * its own group's function and a new group needs its include and its call here.
 */
#include "modes/ModesComponents.h"

#include "modes/daily/DailyComponents.h"
#include "modes/endless/EndlessComponents.h"
#include "modes/game/GameComponents.h"
#include "modes/postcard/PostCardComponents.h"
#include "modes/result/ResultComponents.h"
#include "modes/settings/SettingsComponents.h"
#include "modes/store/StoreComponents.h"
#include "modes/statistics/StatisticsController.h"

namespace sl {

void registerModesComponents(ComponentRegistry& registry) {
    registerGameComponents(registry);
    registerPostCardComponents(registry);
    registerResultComponents(registry);
    registerEndlessComponents(registry);
    registerStatisticsComponents(registry);
    registerSettingsComponents(registry);
    registerStoreComponents(registry);
    registerDailyComponents(registry);
}

} // namespace sl
