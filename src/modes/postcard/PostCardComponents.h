#pragma once
// Registers the post-card screens' components, which the activity packs' layouts name.
#include "platform/layout/ComponentRegistry.h"

namespace sl {

void registerPostCardComponents(ComponentRegistry& registry);

} // namespace sl
