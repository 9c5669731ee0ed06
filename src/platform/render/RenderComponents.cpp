/*
 * Lets a layout set a ParticleEmitter's "definition" from JSON: the value is parsed and checked
 * first, so a bad one throws LayoutError with the reason and leaves the emitter unchanged.
 */
#include "platform/render/RenderComponents.h"

#include "platform/layout/ComponentRegistry.h"
#include "platform/layout/LayoutValue.h"
#include "platform/render/Particles.h"

namespace sl {

void registerRenderComponents(ComponentRegistry& registry) {
    registry.add<ParticleEmitter>().setter("definition", [](ParticleEmitter& e, const Json& v) {
        std::string err;
        auto def = ParticleDef::fromJson(v, &err);
        if (!def) throw LayoutError("ParticleEmitter.definition: " + err);
        e.setDefinition(std::move(*def));
    });
}

} // namespace sl
