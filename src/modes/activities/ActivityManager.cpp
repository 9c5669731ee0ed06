/*
 * Stands in for post-card activities while none is configured: finishing a level records nothing,
 * a sprite lookup yields null, and initialisation just logs.
 */
#include "modes/activities/ActivityManager.h"

#include "platform/core/Log.h"

namespace sl {

void ActivityBase::finishLevel(int, int) {}

std::shared_ptr<Sprite> ActivityBase::getSpriteByName(const std::string&) const { return nullptr; }

void ActivityManager::initActivityFromLocal() { Log::info("[ActivityManager] no post-card activity configured"); }

} // namespace sl
