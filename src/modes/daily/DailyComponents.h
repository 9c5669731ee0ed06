#pragma once
// The daily challenge's screen components, for the layouts.
namespace sl {

class ComponentRegistry;

void registerDailyComponents(ComponentRegistry& registry);

} // namespace sl
