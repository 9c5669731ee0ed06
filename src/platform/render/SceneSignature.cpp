/*
 * Folds what a node or tree would show into one running 64-bit number, so that two frames can be
 * compared without keeping the first. signOwn covers one node, signOf adds the subtree in drawing
 * order, and signScene runs over the roots from the common seed. Addresses go in, so a number
 * means something only within one run.
 */
#include "platform/render/SceneSignature.h"

#include <cstring>

#include "platform/render/Particles.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollView.h"

namespace sl {

// Order counts: mixing 1 then 2 differs from 2 then 1. The shift brings high bits back down, where
// the multiplication alone would only carry changes upwards.
void mixSignature(uint64_t& h, uint64_t v) { h = (h ^ v) * 0x100000001b3ull + (h >> 29); }

// Takes the exact bits, since a cast to an integer would turn 0.25 and 0.5 both into 0.
void mixSignature(uint64_t& h, float f) {
    uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    mixSignature(h, static_cast<uint64_t>(bits));
}

// After false, h is only partly mixed and must not be compared.
bool signOwn(const Node& node, uint64_t& h) {
    const auto mix = [&h](uint64_t v) { mixSignature(h, v); };
    const auto mixFloat = [&h](float f) { mixSignature(h, f); };
    mix(reinterpret_cast<uintptr_t>(&node));
    mix(node.activeSelf() && node.isAlive());
    // A hidden node shows nothing, so changes inside it leave the number alone.
    if (!node.activeSelf() || !node.isAlive()) return true;
    mix(node.transformVersion());
    for (const auto& comp : node.components()) {
        if (!comp) continue;
        mix(reinterpret_cast<uintptr_t>(comp.get()));
        mix(comp->isAlive() && comp->enabled());
        if (auto* g = dynamic_cast<const Graphic*>(comp.get())) {
            mix(g->dirtyVersion());
            if (const auto& mat = g->material()) {
                // The address catches a swapped material, the version an edited one.
                mix(reinterpret_cast<uintptr_t>(mat.get()));
                mix(mat->version());
            }
            if (auto* raw = dynamic_cast<const RawImage*>(g); raw && (raw->renderTarget() >= 0 || !raw->texture().empty()))
                return false; // its texture changes behind its back
        } else if (auto* group = dynamic_cast<const CanvasGroup*>(comp.get())) {
            mixFloat(group->alpha());
            mix(group->ignoreParentGroups());
        } else if (auto* em = dynamic_cast<const ParticleEmitter*>(comp.get())) {
            // One still emitting shows particles soon, if not yet.
            if (comp->isAlive() && comp->enabled() && !em->system().isStopped()) return false;
        } else if (auto* mask = dynamic_cast<const RectMask*>(comp.get())) {
            mixFloat(mask->padding.x);
            mixFloat(mask->padding.y);
        } else if (auto* sv = dynamic_cast<const ScrollView*>(comp.get())) {
            mix(sv->clipping);
            mix(reinterpret_cast<uintptr_t>(sv->viewport()));
        }
    }
    // Without the count, a last child and a next sibling could give the same sequence of values.
    mix(node.children().size());
    return true;
}

bool signOf(const Node& node, uint64_t& h) {
    if (!signOwn(node, h)) return false;
    if (!node.activeSelf() || !node.isAlive()) return true;
    for (const auto& ch : node.children())
        if (!signOf(*ch, h)) return false;
    return true;
}

std::optional<uint64_t> signScene(const Scene& scene) {
    uint64_t h = kSignatureSeed;
    for (const auto& root : scene.rootsSnapshot())
        if (!signOf(*root, h)) return std::nullopt;
    return h;
}

} // namespace sl
