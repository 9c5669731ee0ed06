/*
 * Forwards the click to the shared AudioManager instance, which plays it.
 */
#include "foundation/ui/UISound.h"

#include "foundation/look/AudioManager.h"

namespace sl {

void playButtonSound() { AudioManager::Instance().playButtonSound(); }

} // namespace sl
