#include "modes/ModesComponents.h"

#include "modes/statistics/StatisticsController.h"

namespace sl {

void registerModesComponents(ComponentRegistry& registry) { registerStatisticsComponents(registry); }

} // namespace sl
