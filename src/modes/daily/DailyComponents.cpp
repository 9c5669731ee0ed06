#include "modes/daily/DailyComponents.h"

#include "modes/daily/AdIconEffect.h"
#include "modes/daily/DailyChallengeController.h"
#include "modes/daily/DailyChallengeHomeItem.h"
#include "modes/daily/DailyChallengeInfoController.h"
#include "modes/daily/DailyChallengeItemController.h"

namespace sl {

void registerDailyComponents(ComponentRegistry& reg) {
    registerDailyChallengeController(reg);
    registerDailyChallengeItem(reg);
    registerDailyChallengeHomeItem(reg);
    registerDailyChallengeInfo(reg);
    registerAdIconEffect(reg);
}

} // namespace sl
