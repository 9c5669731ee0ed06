/*
 * Gathers the register functions of the daily screens behind one call and hands the same registry
 * to each. A component added to the daily mode reaches the layouts through here once its register
 * call joins the list.
 */
#include "modes/daily/DailyComponents.h"

#include "modes/daily/AdIconEffect.h"
#include "modes/daily/DailyChallengeAchievementController.h"
#include "modes/daily/DailyChallengeController.h"
#include "modes/daily/DailyChallengeHomeItem.h"
#include "modes/daily/DailyChallengeInfoController.h"
#include "modes/daily/DailyChallengeItemController.h"
#include "modes/daily/TrophyItems.h"

namespace sl {

void registerDailyComponents(ComponentRegistry& reg) {
    registerDailyChallengeController(reg);
    registerDailyChallengeItem(reg);
    registerDailyChallengeHomeItem(reg);
    registerDailyChallengeInfo(reg);
    registerAdIconEffect(reg);
    registerDailyChallengeAchievement(reg);
    registerTrophyItems(reg);
}

} // namespace sl
