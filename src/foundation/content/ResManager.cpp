/*
 * Opens pack files and hands out their assets, keeping each open pack in a cache keyed by its
 * sub-path with a reference count. A load builds the sub-path, takes a reference through
 * LoadAssetsFromAB, and then has assetOf read the entry, run the hook for its type and cache the
 * result. assetOf finds nothing in a pack that was not loaded first. Each successful
 * LoadAssetsFromAB call adds a reference, even for a cached pack, and UnloadAssetBundle gives back
 * one at a time until the last erases the entry. A path reaches the disk only after
 * files::joinInside has accepted it.
 */
#include "foundation/content/ResManager.h"

#include <cctype>

#include "platform/core/AppContext.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/res/Pack.h"
#include "foundation/content/ResUtil.h"

namespace sl {
namespace {

// The hooks live in the application context, so they belong to the context and not to one manager
// object.
struct Hooks {
    std::map<std::string, ResAssetHook> byType;
};
std::map<std::string, ResAssetHook>& hooks() { return AppContext::current().get<Hooks>().byType; }

std::string lower(std::string s) {
    // std::tolower is undefined for negative values, so each char passes through unsigned char
    // first.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// "UI/Game/NoticePop" -> ("UI/Game", "NoticePop")
std::pair<std::string, std::string> splitLast(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return {"", path};
    return {path.substr(0, slash), path.substr(slash + 1)};
}

// Only the last extension goes: "a.b.c" becomes "a.b". A name whose only dot comes first, such as
// ".ttf", is kept whole, as it would otherwise become empty.
std::string withoutExtension(const std::string& name) {
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

void refused(const std::string& what, const std::string& value) {
    Log::error("[ResManager] refused " + what + " from outside the content roots: " + value);
}

} // namespace

std::string ResAsset::entryFolder() const {
    const size_t slash = entry.find_last_of('/');
    return slash == std::string::npos ? "" : entry.substr(0, slash);
}

// Reading needs the pack itself, which the asset co-owns, so this still works after the manager
// has unloaded the pack.
std::optional<std::vector<uint8_t>> ResAsset::readPackFile(std::string_view path) const {
    if (!pack) return std::nullopt;
    auto bytes = pack->readIndexedPath(path);
    if (!bytes) return std::nullopt;
    return std::vector<uint8_t>(bytes->begin(), bytes->end());
}

const std::vector<std::string>& ResManagerCore::encryptConfigList() {
    static const std::vector<std::string> list{"easy", "medium", "hard", "expert", "easy_b", "easy_c"};
    return list;
}

ResManagerCore::ResManagerCore() = default;
ResManagerCore::~ResManagerCore() = default;

// A later hook for the same type replaces the former one, but assets already cached keep what the
// former made of them. With an empty hook the asset is handed out with its bytes alone.
void ResManagerCore::setAssetHook(const std::string& type, ResAssetHook hook) { hooks()[type] = std::move(hook); }

// A cached pack has a count of at least 1, because releaseOne erases it at zero; 0 therefore means
// not loaded.
int ResManagerCore::referenceCount(const std::string& subPath) const {
    auto it = _loadedAssetBundles.find(subPath);
    return it == _loadedAssetBundles.end() ? 0 : it->second.referencedCount;
}

std::shared_ptr<Pack> ResManagerCore::openPack(const std::string& root, const std::string& subPath) {
    const auto full = files::joinInside(root, subPath);
    if (!full) {
        refused("pack path", subPath);
        return nullptr;
    }
    std::string why;
    auto pack = Pack::open(*full, &why);
    if (!pack) {
        Log::error("[ResManager]Failed to load AssetBundle:" + root + subPath);
        // A file that is absent gets the line above only; one that exists but will not open also
        // gets its reason.
        if (files::exists(*full)) Log::error("[ResManager] " + why);
    }
    return pack;
}

// Only the direct dependencies are taken, not those that they name in turn, and they are opened
// from the packaged root even for a downloaded pack. UnloadAssetBundle releases the same single
// level.
bool ResManagerCore::takeDependencies(const Pack& pack) {
    // Dependencies are sub-paths in the packaged root; each is taken once per reference.
    for (const auto& dep : pack.dependencies()) {
        auto it = _loadedAssetBundles.find(dep);
        if (it != _loadedAssetBundles.end()) {
            ++it->second.referencedCount;
            continue;
        }
        auto depPack = openPack(ResUtil::DataPath(), dep);
        if (!depPack) return false; // those taken so far keep their references
        // The entry starts with one reference, no dependency references of its own and an empty
        // asset cache.
        _loadedAssetBundles[dep] = AssetBundleInfo{std::move(depPack), 1, 0, {}};
    }
    return true;
}

// The sub-path alone is the cache key, so the choice of root counts only when the pack is first
// opened. Null means that this call added no reference to the pack itself.
std::shared_ptr<Pack> ResManagerCore::LoadAssetsFromAB(const std::string& subPath, const std::string& abName,
                                                       bool checkDependency, bool usePersistDataPath) {
    const std::string& root = usePersistDataPath ? ResUtil::PersistDataPath() : ResUtil::DataPath();
    (void)abName; // pack.json names the dependencies; the pack name is not needed to find them
    std::shared_ptr<Pack> pack;
    auto it = _loadedAssetBundles.find(subPath);
    if (it != _loadedAssetBundles.end()) {
        if (checkDependency) {
            if (!takeDependencies(*it->second.assetBundle)) return nullptr;
            // This counts how many of the references also took the dependencies. Two loads with
            // checkDependency and one without give referencedCount 3 and dependencyReferences 2,
            // so the dependencies are given back twice, not three times.
            ++it->second.dependencyReferences;
        }
        ++it->second.referencedCount;
        pack = it->second.assetBundle;
    } else {
        pack = openPack(root, subPath);
        if (!pack) return nullptr;
        // The pack enters the cache only once its dependencies are open, so a failure here leaves
        // no entry for it.
        if (checkDependency && !takeDependencies(*pack)) return nullptr;
        _loadedAssetBundles[subPath] = AssetBundleInfo{pack, 1, checkDependency ? 1 : 0, {}};
    }
    Log::info("[ResManger]LoadAssets:" + root + subPath);
    return pack;
}

// Takes no reference; the caller must already hold one through LoadAssetsFromAB. A name that the
// pack does not index gives null without a log line, which lets LoadAtlas try a second name
// quietly.
ResAssetPtr ResManagerCore::assetOf(const std::string& subPath, const std::string& name) {
    auto it = _loadedAssetBundles.find(subPath);
    if (it == _loadedAssetBundles.end()) return nullptr;
    AssetBundleInfo& info = it->second;
    if (auto cached = info.loadedAssets.find(name); cached != info.loadedAssets.end()) return cached->second;
    const PackAsset* entry = info.assetBundle->asset(name);
    if (!entry) return nullptr;
    std::string why;
    auto bytes = info.assetBundle->readAsset(name, &why);
    if (!bytes) {
        Log::error("[ResManager] " + subPath + ": " + why);
        return nullptr;
    }
    auto asset = std::make_shared<ResAsset>();
    asset->name = name;
    asset->type = entry->type;
    asset->packPath = subPath;
    asset->entry = entry->path;
    asset->bytes = std::move(*bytes);
    asset->pack = info.assetBundle;
    // The hook runs last because it reads the fields filled in above, and an atlas hook also needs
    // the pack to fetch its sprites. A type without a hook leaves native empty and is still a
    // success.
    if (auto hook = hooks().find(entry->type); hook != hooks().end() && hook->second) {
        asset->native = hook->second(*asset, &why);
        if (!asset->native) {
            Log::error("[ResManager] " + subPath + ": asset " + name + " refused: " + why);
            return nullptr;
        }
    }
    // Only an accepted asset is cached; one that failed to read or was refused is tried again, and
    // logged again, on the next request.
    info.loadedAssets[name] = asset;
    return asset;
}

// The two failures differ in what is held: after Pack no reference was added to this pack, while
// after Asset the reference is still there and the caller decides what becomes of it.
ResAssetPtr ResManagerCore::loadPrefabImpl(const std::string& assetName, const std::string& subPath,
                                           const std::string& name, bool checkDependency, bool usePersistDataPath,
                                           PrefabFailure* failure) {
    *failure = PrefabFailure::None;
    if (!LoadAssetsFromAB(subPath, assetName, checkDependency, usePersistDataPath)) {
        Log::error("[ResManager]Failed to load asset1:" + name + ":" + assetName);
        *failure = PrefabFailure::Pack;
        return nullptr;
    }
    auto asset = assetOf(subPath, name);
    if (!asset) {
        Log::error("[ResManager]Failed to load asset2:" + name + ":" + assetName);
        *failure = PrefabFailure::Asset;
    }
    return asset;
}

ResAssetPtr ResManagerCore::LoadPrefab(const std::string& assetName, const std::string& subPath,
                                       const std::string& prefabName, bool checkDependency, bool usePersistDataPath) {
    PrefabFailure failure;
    return loadPrefabImpl(assetName, subPath, prefabName, checkDependency, usePersistDataPath, &failure);
}

ResAssetPtr ResManagerCore::LoadImage(const std::string& assetName, const std::string& subPath,
                                      const std::string& imageName, bool checkDependency, bool usePersistDataPath) {
    PrefabFailure failure;
    return loadPrefabImpl(assetName, subPath, imageName, checkDependency, usePersistDataPath, &failure);
}

// The callback runs before this method returns, so whatever it uses must be ready before the call.
// It receives null when the pack or the asset fails.
void ResManagerCore::LoadPrefabAsync(const std::string& assetName, const std::string& subPath,
                                     const std::string& prefabName, const std::function<void(ResAssetPtr)>& callback,
                                     bool checkDependency, bool usePersistDataPath) {
    // Packs are read in one go from memory-sized files; the work is done at once.
    ResAssetPtr asset;
    if (LoadAssetsFromAB(subPath, assetName, checkDependency, usePersistDataPath)) {
        asset = assetOf(subPath, prefabName);
        if (!asset) Log::error("[ResManager]Failed to load asset:" + prefabName + ":" + assetName);
    }
    if (callback) callback(asset);
}

// Here too the callback runs within the call, with null for a pack that could not be loaded.
void ResManagerCore::LoadABAsync(const std::string& subPath, const std::string& abName,
                                 const std::function<void(std::shared_ptr<Pack>)>& callback, bool checkDependency,
                                 bool usePersistDataPath) {
    auto pack = LoadAssetsFromAB(subPath, abName, checkDependency, usePersistDataPath);
    if (callback) callback(pack);
}

// "UI/Game/NoticePop.prefab" gives the prefab name "NoticePop" and the folder name "game", which
// in turn names the pack. The folder is in lower case but the prefab name keeps its case, as it is
// looked up in the index as written.
ResLoader ResManagerCore::LoadUI(const std::string& uiSubPath) {
    const auto [folderPart, last] = splitLast(uiSubPath);
    ResLoader loader;
    loader.PrefabName = withoutExtension(last);
    const std::string folderName = lower(splitLast(folderPart).second);
    // The folder of an activity path is an activity name from remote configuration.
    if (!files::isSafeName(folderName)) {
        refused("layout path", uiSubPath);
        // A refused path returns a loader with only its prefab name set, and no pack is touched.
        return loader;
    }
    // Searching from position 0 makes this a test of the prefix alone. An activity path changes
    // both the folder of the pack and the root, which is then the download directory.
    const bool activity = uiSubPath.rfind(ActivityPath, 0) == 0;
    loader.AssetName = std::string(activity ? ActivityPath : UIFolderPath) + folderName + ABPattern;
    PrefabFailure failure;
    loader.PrefabObj = loadPrefabImpl(folderName, loader.AssetName, loader.PrefabName, false, activity, &failure);
    // No screen is made from a missing layout, so nothing would ever give this reference back.
    if (failure == PrefabFailure::Asset) UnloadAssetBundle(loader.AssetName, true);
    return loader;
}

// The pack name is checked before it becomes part of a path. The prefab name needs no such check,
// since it is only looked up in the pack's index.
ResAssetPtr ResManagerCore::LoadScenePrefab(const std::string& UIName, const std::string& prefabName) {
    Log::info("$[ResManager] LoadScenePrefab (): " + prefabName);
    const std::string packName = lower(UIName);
    if (!files::isSafeName(packName)) {
        refused("scene pack", UIName);
        return nullptr;
    }
    return LoadPrefab(packName, UIFolderPath + lower(UIName + ABPattern), prefabName, false, false);
}

// The prefab is kept after the first success, so repeated calls add no further references. A
// failure leaves it null and the next call tries again.
ResAssetPtr ResManagerCore::GridItemPrefab() {
    if (!_gridItemPrefab) _gridItemPrefab = LoadScenePrefab("Main", "GridItem");
    return _gridItemPrefab;
}

// abName serves as the sub-path without a folder in front, so it must carry its own. The atlas may
// be indexed under its bare name or with ".spriteatlas", tried in that order.
ResAssetPtr ResManagerCore::LoadAtlas(const std::string& abName, const std::string& atlasName) {
    const std::string subPath = abName + ABPattern;
    if (!LoadAssetsFromAB(subPath, abName, false, false)) {
        Log::error("[ResManager]Failed to load asset bundle:" + abName);
        return nullptr;
    }
    auto atlas = assetOf(subPath, atlasName);
    if (!atlas) atlas = assetOf(subPath, atlasName + ".spriteatlas");
    if (!atlas) Log::error("[ResManager]Failed to load atlas:" + atlasName);
    return atlas;
}

ResAssetPtr ResManagerCore::loadCommonAtlas() {
    const std::string subPath = std::string(UIFolderPath) + "common_atlas" + ABPattern;
    if (!LoadAssetsFromAB(subPath, "common_atlas", false, false)) {
        Log::error("[ResManager]Failed to load asset bundle:common_atlas");
        return nullptr;
    }
    auto atlas = assetOf(subPath, "common_atlas.spriteatlas");
    if (!atlas) Log::error("[ResManager]Failed to load atlas:common_atlas");
    return atlas;
}

// The pack's reference is taken on each call, even when the clip is already cached. A clip missing
// from the index gives null with no message from here.
ResAssetPtr ResManagerCore::LoadAudioClip(const std::string& abName, const std::string& audioName) {
    const std::string subPath = AudioPath + abName + ABPattern;
    if (!LoadAssetsFromAB(subPath, abName, false, false)) {
        Log::error("[ResManager]Failed to load asset bundle:" + abName);
        return nullptr;
    }
    return assetOf(subPath, audioName);
}

// The index name includes the extension, so a caller passes "CustomFont" to get "CustomFont.ttf".
ResAssetPtr ResManagerCore::LoadFont(const std::string& abName, const std::string& fontName) {
    const std::string subPath = UIFolderPath + abName + ABPattern;
    if (!LoadAssetsFromAB(subPath, abName, false, false)) {
        Log::error("[ResManager]Failed to load asset bundle:" + abName);
        return nullptr;
    }
    return assetOf(subPath, fontName + ".ttf");
}

// The activity's pack is read from the download directory. Its name is checked first because it
// becomes part of the file path.
ResAssetPtr ResManagerCore::LoadActivityPrefab(const std::string& activityName, const std::string& prefabName) {
    Log::info("$[ResManager] LoadActivityPrefab(): " + activityName);
    if (!files::isSafeName(activityName)) {
        refused("activity name", activityName);
        return nullptr;
    }
    return LoadPrefab(lower(activityName), ActivityPath + lower(activityName + ABPattern), prefabName, false, true);
}

ResAssetPtr ResManagerCore::LoadActivitySpriteAtlas(const std::string& activityName, const std::string& atlasName) {
    if (!files::isSafeName(activityName)) {
        refused("activity name", activityName);
        return nullptr;
    }
    const std::string packName = lower(activityName);
    const std::string subPath = ActivityPath + lower(activityName + ABPattern);
    if (!LoadAssetsFromAB(subPath, packName, false, true)) {
        Log::error("[ResManager]Failed to load asset bundle:" + packName);
        return nullptr;
    }
    return assetOf(subPath, atlasName + ".spriteatlas");
}

bool ResManagerCore::IsDownloadResExist(const std::string& subPath) {
    const auto full = files::joinInside(ResUtil::PersistDataPath(), subPath);
    if (!full) refused("download path", subPath);
    // A refused path counts as not existing: full is tested first, so it is never dereferenced
    // when empty.
    const bool exist = full && files::exists(*full);
    Log::info("[ResManager] IsDownloadResExist(): " + subPath + ", exist=" + (exist ? "True" : "False"));
    return exist;
}

// Takes back one reference: a count of 2 drops to 1 and the pack stays, while 1 drops to 0 and the
// entry is erased. subPath must not refer to the map's own key, because it is still read for the
// log after the erase.
void ResManagerCore::releaseOne(const std::string& subPath, bool isThorough, bool isDependency) {
    auto it = _loadedAssetBundles.find(subPath);
    if (it == _loadedAssetBundles.end()) return;
    const int count = --it->second.referencedCount;
    if (count > 0) {
        Log::info(isDependency ? "[ResManager] dependent asset: " + subPath + " ref count:" + std::to_string(count)
                               : "[ResManager]asset: " + subPath + " ref count:" + std::to_string(count));
        return;
    }
    // Objects already handed out stay valid for their holders; thorough or not, the pack's
    // own cache goes with it.
    (void)isThorough;
    _loadedAssetBundles.erase(it);
    Log::info(isDependency ? "[ResManager] unload dependent asset: " + subPath + " success"
                           : "[ResManager] unload asset: " + subPath + " success");
}

// A path that is not loaded is ignored. The dependencies go first because releasing the pack may
// erase the entry that holds both their list and their count.
void ResManagerCore::UnloadAssetBundle(const std::string& abSubPath, bool isThorough) {
    auto it = _loadedAssetBundles.find(abSubPath);
    if (it == _loadedAssetBundles.end()) return;
    if (it->second.dependencyReferences > 0) {
        --it->second.dependencyReferences;
        const auto deps = it->second.assetBundle->dependencies();
        for (const auto& dep : deps) releaseOne(dep, isThorough, true);
    }
    releaseOne(abSubPath, isThorough, false);
}

// The counts are dropped whatever their value, and a later UnloadAssetBundle for one of these
// packs does nothing. Assets still held elsewhere live on through their shared pointers.
void ResManagerCore::unloadAll() {
    _loadedAssetBundles.clear();
    _gridItemPrefab.reset();
}

} // namespace sl
