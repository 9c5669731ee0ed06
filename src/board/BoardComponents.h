#pragma once
// Registers the board's components (GridItem, MathController) for layouts. Called once at
// start, after the engine's and the look components.
#include "platform/layout/ComponentRegistry.h"

namespace sl {

void registerBoardComponents(ComponentRegistry& registry);

} // namespace sl
