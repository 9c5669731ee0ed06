#pragma once
// Registers the components of the render back end with the layout registry (ParticleEmitter
// with its "definition", an emitter description object). Called once at start.
namespace sl {
class ComponentRegistry;
void registerRenderComponents(ComponentRegistry& registry);
} // namespace sl
