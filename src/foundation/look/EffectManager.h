#pragma once
// Particle effects by name. "Effect/<name>" is a built-in resource: a JSON file <name>.json in
// the effects folder (the packaged data folder's "Effect/" unless set), holding one or more
// emitters placed around the effect's origin. A shown effect destroys itself once every
// emitter has stopped and its last particle has died.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "foundation/core/SingletonPersistent.h"
#include "platform/anim/Tween.h"
#include "platform/core/Json.h"
#include "platform/core/Math.h"
#include "platform/scene/Node.h"

namespace sl {

class Text;

// On the root of a shown effect: destroys it when no emitter below it is left.
class EffectRoot : public ComponentOf<EffectRoot> {
public:
    void lateUpdate() override;
    std::string typeName() const override { return "EffectRoot"; }
};

class EffectManager : public SingletonPersistent<EffectManager> {
public:
    std::string typeName() const override { return "EffectManager"; }

    // Offered as properties; nothing sets or reads them.
    Ref<Node> coinNode, toolNode;

    // The effect under parent (its local placement from the resource), moved to the world
    // position pos, playing. Null when there is no such effect.
    Node* showParticleEffect(const std::string& particleName, Node* parent, Vec3 pos);
    // A detached copy of the effect resource, not yet playing in any scene; null when missing.
    std::shared_ptr<Node> loadEffectGameObject(const std::string& prefabName);
    // Counts the label from one number to another in 0.4 s ("1,234" style). Equal: no tween.
    TweenHandle showNumChangeAnim(Text* label, int64_t originNum, int64_t currentNum);

    static void setEffectsFolder(const std::filesystem::path& folder);
    static std::filesystem::path effectsFolder();
    // Builds the node tree of an effect document; null (and the reason) when it is malformed.
    static std::shared_ptr<Node> buildEffect(const std::string& name, const Json& doc, std::string* error = nullptr);

private:
    std::optional<Json> resource(const std::string& name);
    std::map<std::string, Json> _cache;
};

} // namespace sl
