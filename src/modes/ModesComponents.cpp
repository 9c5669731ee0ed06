#include "modes/ModesComponents.h"

#include "modes/daily/DailyComponents.h"
#include "modes/game/GameComponents.h"
#include "modes/result/ResultComponents.h"
#include "modes/statistics/StatisticsController.h"

namespace sl {

void registerModesComponents(ComponentRegistry& registry) {
    registerGameComponents(registry);
    registerResultComponents(registry);
    registerStatisticsComponents(registry);
    registerDailyComponents(registry);
}

} // namespace sl
