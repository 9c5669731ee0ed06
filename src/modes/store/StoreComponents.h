#pragma once
// Registers the store popups' components: the reward popup, the hint pack and the remove-ads offer.
#include "platform/layout/ComponentRegistry.h"

namespace sl {

void registerStoreComponents(ComponentRegistry& registry);

} // namespace sl
