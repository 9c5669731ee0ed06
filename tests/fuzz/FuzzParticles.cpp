// Particle effects: an effect file (Effect/<name>.json, its emitters) and a bare particle
// definition (a layout's "definition" property), each simulated for two seconds.
#include "foundation/look/EffectManager.h"
#include "kit/FuzzKit.h"
#include "platform/render/Particles.h"

using namespace sl;

namespace {
void simulate(const Json& doc) {
    auto def = ParticleDef::fromJson(doc);
    if (!def) return;
    (void)def->colorAt(0.5f);
    (void)def->sizeAt(0.5f);
    ParticleSystem system(*def, 7);
    for (int i = 0; i < 20; ++i) system.step(0.1f);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    auto doc = json::parse(fuzz::asText(data, size));
    if (!doc) return 0;
    if (auto effect = EffectManager::buildEffect("fuzz", *doc)) {
        for (const Json& e : json::member(*doc, "emitters")) simulate(json::member(e, "particle"));
        effect->destroy();
    } else {
        simulate(*doc);
    }
    return 0;
}
