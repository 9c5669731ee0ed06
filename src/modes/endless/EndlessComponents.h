#pragma once
// The endless-mode popups, their fields and handlers, as their layouts name them.
#include "platform/layout/ComponentRegistry.h"

namespace sl {
void registerEndlessComponents(ComponentRegistry& registry);
} // namespace sl
