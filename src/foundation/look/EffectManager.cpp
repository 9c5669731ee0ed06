/*
 * Turns effect documents into node trees and puts them into a scene. Showing an effect reads its
 * JSON, or takes it from the cache, builds a detached tree from it, attaches the tree, moves it
 * and restarts its emitters. Emitters are set to go away when they stop, and the component on the
 * effect's root destroys the root once it finds none left. The counting tween for labels is
 * independent of all this.
 */
#include "foundation/look/EffectManager.h"

#include "foundation/content/ResUtil.h"
#include "foundation/core/Util.h"
#include "platform/anim/Tweens.h"
#include "platform/core/AppContext.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/render/Particles.h"
#include "platform/ui/Text.h"

namespace sl {
namespace {

struct EffectFolder {
    std::optional<std::filesystem::path> path;
};
// The override lives in the current AppContext rather than in a global. It is returned by
// reference because the setter assigns through it.
std::optional<std::filesystem::path>& folderOverride() { return AppContext::current().get<EffectFolder>().path; }

Vec2 readVec2(const Json& v) {
    if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number())
        return {json::asFloat(v[0]), json::asFloat(v[1])};
    return {};
}

} // namespace

void EffectRoot::lateUpdate() {
    Node* n = node();
    if (!n) return;
    if (n->getComponentsInChildren<ParticleEmitter>(true).empty()) n->destroy();
}

void EffectManager::setEffectsFolder(const std::filesystem::path& folder) { folderOverride() = folder; }

std::filesystem::path EffectManager::effectsFolder() {
    if (folderOverride()) return *folderOverride();
    return std::filesystem::path(ResUtil::DataPath()) / "Effect";
}

std::optional<Json> EffectManager::resource(const std::string& name) {
    if (auto it = _cache.find(name); it != _cache.end()) return it->second;
    // The name becomes part of a file path, so one that isSafeName refuses never reaches the file
    // system.
    if (!files::isSafeName(name)) return std::nullopt;
    std::string err;
    auto doc = json::readFile(effectsFolder() / (name + ".json"), json::limits::Particles, &err);
    if (!doc && err.empty()) return std::nullopt; // a missing effect is simply none
    if (!doc) {
        Log::error("[EffectManager] Effect/" + name + " is not JSON: " + err);
        return std::nullopt;
    }
    // Only a document that parsed is kept; a name that failed is looked up on disk again at the
    // next call.
    _cache[name] = *doc;
    return doc;
}

std::shared_ptr<Node> EffectManager::buildEffect(const std::string& name, const Json& doc, std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<Node> {
        if (error) *error = why;
        return nullptr;
    };
    const Json& emitters = json::member(doc, "emitters");
    if (!emitters.is_array() || emitters.empty()) return fail("an effect needs an \"emitters\" array");
    // 64 emitters are accepted and 65 are refused, before any node is made.
    if (emitters.size() > 64) return fail("too many emitters");
    auto root = Node::create(name);
    root->setLocalPosition(Vec3(readVec2(json::member(doc, "position")), 0));
    int index = 0;
    for (const Json& e : emitters) {
        std::string why;
        auto def = ParticleDef::fromJson(json::member(e, "particle"), &why);
        // One malformed emitter refuses the whole effect; the tree built so far is released with
        // root.
        if (!def) return fail("emitter " + std::to_string(index) + ": " + why);
        def->destroyWhenStopped = true; // the effect ends when its emitters do
        const std::string childName = json::getString(e, "name", "emitter" + std::to_string(index));
        Node* child = Node::create(childName, root.get());
        child->setLocalPosition(Vec3(readVec2(json::member(e, "position")), 0));
        // Without a "seed" the emitters get 1, 2, 3 and so on, so they differ from each other yet
        // get the same seeds each time the effect is built.
        const auto seed = static_cast<uint64_t>(json::getInt64(e, "seed", index + 1));
        child->addComponent<ParticleEmitter>(*def, seed);
        ++index;
    }
    root->addComponent<EffectRoot>();
    return root;
}

std::shared_ptr<Node> EffectManager::loadEffectGameObject(const std::string& prefabName) {
    auto doc = resource(prefabName);
    if (!doc) return nullptr;
    std::string err;
    auto node = buildEffect(prefabName, *doc, &err);
    if (!node) Log::error("[EffectManager] Effect/" + prefabName + " refused: " + err);
    return node;
}

Node* EffectManager::showParticleEffect(const std::string& particleName, Node* parent, Vec3 pos) {
    auto effect = loadEffectGameObject(particleName);
    if (!effect) return nullptr;
    Node* placed = nullptr;
    if (parent) {
        placed = parent->addChild(effect, false);
    } else {
        placed = Scene::current().addRoot(effect);
    }
    // A world position only holds once the parent is known, so this follows the attaching. It
    // replaces the document's root position, while the emitters keep their offsets from the root.
    // The restart comes after the move so that the effect begins at its final place.
    placed->setPosition(pos);
    for (ParticleEmitter* em : placed->getComponentsInChildren<ParticleEmitter>(true)) em->system().restart();
    placed->setActive(true);
    return placed;
}

TweenHandle EffectManager::showNumChangeAnim(Text* label, int64_t originNum, int64_t currentNum) {
    if (!label || originNum == currentNum) return {};
    // The label can be destroyed while the tween runs, so the callbacks hold a Ref and test it
    // before each use.
    Ref<Text> ref(label);
    return Tweens::value64(Owner(label), originNum, currentNum, 0.4f,
                           [ref](int64_t v) {
                               if (ref) ref->setText(Util::toThreeParts(v));
                           })
        .onComplete([ref, currentNum] {
            if (ref) ref->setText(std::to_string(currentNum));
        });
}

} // namespace sl
