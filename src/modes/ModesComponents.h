#pragma once
// Registers the components of the modes library that layouts may name. Called once at start,
// after the foundation's own.
#include "platform/layout/ComponentRegistry.h"

namespace sl {

void registerModesComponents(ComponentRegistry& registry);

} // namespace sl
