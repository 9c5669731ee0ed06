/*
 * Keeps sprite atlases by name in one map and answers lookups from it. A miss on the common atlas
 * or an activity atlas is loaded through ResManager and stored only if it succeeds, so a failed
 * load is tried again at the next call. The layout engine's late binding is served by a handler
 * that captures this loader: onEnable hands it to the subscriber and onDisable takes it back.
 */
#include "foundation/content/AtlasLoader.h"

#include "foundation/content/ResManager.h"
#include "platform/core/Format.h"
#include "platform/core/AppContext.h"
#include "platform/core/Log.h"

namespace sl {
namespace {

struct SubscriberSlot {
    AtlasLoader::LateBindingSubscriber fn;
};
// Kept in the application context, not in the loader, so a subscriber can be set before a loader
// exists.
AtlasLoader::LateBindingSubscriber& subscriber() { return AppContext::current().get<SubscriberSlot>().fn; }

} // namespace

void AtlasLoader::setCommonAtlas(ResAssetPtr atlas) {
    if (atlas) _loadedAtlaseMap[AtlasName::Common] = std::move(atlas);
}

ResAssetPtr AtlasLoader::GetAtlas(const std::string& atlasName) {
    if (auto it = _loadedAtlaseMap.find(atlasName); it != _loadedAtlaseMap.end()) return it->second;
    // Other names must have been registered beforehand; only the common atlas is loaded on demand
    // here.
    if (atlasName != AtlasName::Common) return nullptr;
    auto atlas = ResManager::Instance().loadCommonAtlas();
    if (atlas) _loadedAtlaseMap[atlasName] = atlas;
    return atlas;
}

ResAssetPtr AtlasLoader::getActivityAtlas(const std::string& activityName) {
    // The suffix keeps activities apart from plain atlas names: "spring" is stored as
    // "spring_activity".
    const std::string key = activityName + "_activity";
    if (auto it = _loadedAtlaseMap.find(key); it != _loadedAtlaseMap.end()) return it->second;
    auto atlas = ResManager::Instance().LoadActivitySpriteAtlas(activityName, "activityAtlas");
    if (atlas) _loadedAtlaseMap[key] = atlas;
    return atlas;
}

void AtlasLoader::AddLoadedAtlas(const std::string& atlasName, ResAssetPtr atlas) {
    _loadedAtlaseMap[atlasName] = std::move(atlas);
}

void AtlasLoader::RemoveLoadedAtlas(const std::string& atlasName) {
    if (_loadedAtlaseMap.erase(atlasName) == 0)
        Log::warning(format("[AppLoader]: RemoveLoadedAtlas(): Atlas {0} not found!", atlasName));
}

void AtlasLoader::RequestAtlas(const std::string& tag, const AtlasCallback& callback) {
    if (!callback) return;
    if (auto it = _loadedAtlaseMap.find(tag); it != _loadedAtlaseMap.end()) {
        callback(it->second);
        return;
    }
    callback(ResManager::Instance().LoadAtlas(tag, tag));
}

// Only stores the subscriber; a loader that is already enabled does not subscribe until its next
// onEnable.
void AtlasLoader::setLateBindingSubscriber(LateBindingSubscriber s) { subscriber() = std::move(s); }

void AtlasLoader::onEnable() {
    if (subscriber())
        subscriber()([this](const std::string& tag, AtlasCallback cb) { RequestAtlas(tag, cb); });
}

void AtlasLoader::onDisable() {
    if (subscriber()) subscriber()(nullptr);
}

} // namespace sl
