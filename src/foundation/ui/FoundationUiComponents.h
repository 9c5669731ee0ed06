#pragma once
// Registers the screen framework's components (screen manager, blocker, spinner, masks, the
// common dialogs and the guide kit) for layouts and their clip events. Called once at start,
// after the engine's own components.
#include "platform/layout/ComponentRegistry.h"

namespace sl {

void registerFoundationUiComponents(ComponentRegistry& registry);

} // namespace sl
