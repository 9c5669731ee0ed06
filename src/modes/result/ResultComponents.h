#pragma once
// The result screens and waiting popups that layouts may name, and the wiring of the board's
// win and game-over slots to them.
namespace sl {

class ComponentRegistry;

void registerResultComponents(ComponentRegistry& registry);


} // namespace sl
