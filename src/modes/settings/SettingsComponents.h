#pragma once
// Registers the settings screens' components: the switch, the settings popup, the language
// chooser with its buttons and the board's theme tip.
#include "platform/layout/ComponentRegistry.h"

namespace sl {

void registerSettingsComponents(ComponentRegistry& registry);

} // namespace sl
