#pragma once
// Registers the look components (theme followers, screen fit, view effects, link text) for
// layouts. Called once at start, after registerEngineComponents.
#include "platform/layout/ComponentRegistry.h"

namespace sl {

void registerLookComponents(ComponentRegistry& registry);

} // namespace sl
