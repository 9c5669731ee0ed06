#pragma once
// Registers the main screen, the system-bar control and the in-game popups for layouts, and
// adds the board's mode parts (cover, back button) to MathController's entry. Called once at
// start, after registerBoardComponents.
#include "platform/layout/ComponentRegistry.h"

namespace sl {

void registerGameComponents(ComponentRegistry& registry);

} // namespace sl
