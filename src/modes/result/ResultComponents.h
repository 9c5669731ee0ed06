#pragma once
// The result screens and waiting popups that layouts may name, and the wiring of the board's
// win and game-over slots to them.
namespace sl {

class ComponentRegistry;

void registerResultComponents(ComponentRegistry& registry);

// Points GameHooks' result-screen and game-over slots at the screens of this folder. Safe to
// repeat; a later install of other screens replaces it.
void installResultScreenHooks();

} // namespace sl
