#pragma once
// Registers the components of the modes library that layouts may name: the main screen, the
// in-game popups, the result screens, the statistics tab, the settings screens and the store
// popups. Called once at start, after the board's own.
#include "platform/layout/ComponentRegistry.h"

namespace sl {

void registerModesComponents(ComponentRegistry& registry);

} // namespace sl
