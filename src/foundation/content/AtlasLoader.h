#pragma once
// The cache of sprite atlases. An atlas is a pack asset of type "atlas": the atlas.json of a
// folder whose sprite files the pack indexes beside it ("common_atlas/atlas.json",
// "common_atlas/cell.svg"). PackedContent's asset hook for "atlas" turns it into its sprite
// atlas, reading sprites with ResAsset::readPackFile(entryFolder() + "/" + file). The cache only
// grows.
#include <functional>
#include <map>
#include <string>

#include "foundation/content/ResAsset.h"
#include "foundation/core/SingletonPersistent.h"

namespace sl {

class AtlasLoader : public SingletonPersistent<AtlasLoader> {
public:
    struct AtlasName {
        static constexpr const char* Common = "common_atlas";
    };
    using AtlasCallback = std::function<void(ResAssetPtr)>;
    using RequestHandler = std::function<void(const std::string& tag, AtlasCallback callback)>;
    // Installs (or, with an empty handler, removes) the engine's handler for atlases that a
    // layout references but nobody loaded; the layout engine fills this in.
    using LateBindingSubscriber = std::function<void(RequestHandler handler)>;

    AtlasLoader() = default;
    std::string typeName() const override { return "AtlasLoader"; }
    // Never null: the scene-object singleton makes the loader on first use.
    static AtlasLoader& Instance() { return *SingletonPersistent<AtlasLoader>::Instance(); }
    static void Release() { DestroySelf(); }

    // The common atlas configured on the scene object, registered as "common_atlas".
    void setCommonAtlas(ResAssetPtr atlas);

    ResAssetPtr GetAtlas(const std::string& atlasName);
    ResAssetPtr getActivityAtlas(const std::string& activityName);
    void AddLoadedAtlas(const std::string& atlasName, ResAssetPtr atlas);
    void RemoveLoadedAtlas(const std::string& atlasName);
    // Answers with the registered atlas, else with a fresh load of pack tag + ".ab" (not registered).
    void RequestAtlas(const std::string& tag, const AtlasCallback& callback);

    static void setLateBindingSubscriber(LateBindingSubscriber subscriber);
    // Subscribed to late binding while enabled.
    void onEnable() override;
    void onDisable() override;

    bool isRegistered(const std::string& atlasName) const { return _loadedAtlaseMap.count(atlasName) > 0; }

private:
    std::map<std::string, ResAssetPtr> _loadedAtlaseMap;
};

} // namespace sl
