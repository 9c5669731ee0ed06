#pragma once
// Registers the engine's own components (widgets, layout groups, canvas) for layouts.
#include "platform/layout/ComponentRegistry.h"

namespace sl {

void registerEngineComponents(ComponentRegistry& registry);

} // namespace sl
