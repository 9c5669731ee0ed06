/*
 * Supplies the fallback answers of the home parts and decides, at each get(), between the
 * installed object and that fallback.
 */
#include "modes/game/HomeParts.h"

#include "platform/core/Log.h"
#include "progress/activities/ActivityManager.h"

namespace sl {

void IHomeParts::openTrophies() { Log::info("[GameController] trophies are not available yet"); }
void IHomeParts::hideDailySelectItem() { Log::info("[Result] the daily tab is not available yet"); }

bool IHomeParts::checkActivityPopStart(GameController& gc) {
    return ActivityManager::Instance().checkActivityPopStart(&gc);
}
void IHomeParts::checkActivityPopEnd() { ActivityManager::Instance().checkActivityPopEnd(); }

IHomeParts& HomeParts::get() {
    // Built on the first call and never replaced, so get() has an object to return even after
    // reset().
    static IHomeParts least;
    auto& installed = Instance()._parts;
    return installed ? *installed : least;
}

} // namespace sl
