#pragma once
// ResManager: the only reader of packed content. Packs are loaded on demand from the packaged
// root (ResUtil::DataPath) or the download root (ResUtil::PersistDataPath) and kept in a registry
// with a reference count, keyed by the sub-path exactly as the caller gave it (letter case kept).
// Screens give their reference back when they are destroyed; every other load keeps its pack
// for the life of the process.
//
// Paths built from outside input (activity names from remote configuration, download names)
// are checked: activity names must be files::isSafeName, and no pack path may leave its root.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/content/ResAsset.h"
#include "foundation/core/SingletonPersistent.h"
#include "platform/core/Json.h"

namespace sl {

class Pack;

struct AssetBundleInfo {
    std::shared_ptr<Pack> assetBundle;
    int referencedCount = 0;
    // References that took this pack's dependencies with them (loads with checkDependency).
    int dependencyReferences = 0;
    std::map<std::string, ResAssetPtr, std::less<>> loadedAssets;
};

// The result of a layout load.
struct ResLoader {
    std::string AssetName;  // sub-path of the pack, the key its reference is counted under
    std::string PrefabName; // layout name inside the pack
    ResAssetPtr PrefabObj;  // the layout, or null when loading failed
};

// The pack registry and every loader. ResManager wraps it as the game's manager object.
class ResManagerCore {
public:
    static constexpr const char* UIFolderPath = "UI/";
    static constexpr const char* ConfigFolderPath = "Config/";
    static constexpr const char* AudioPath = "Audios/";
    static constexpr const char* ActivityPath = "Activity/";
    static constexpr const char* ActivityBannerPath = "ActivityBanner/";
    static constexpr const char* ConfigsABName = "configs";
    static constexpr const char* AudiosAbName = "audios";
    static constexpr const char* ABPattern = ".ab";
    static constexpr const char* versionPattern = ".version";
    static constexpr const char* projectVersionPath = "Version/";
    static constexpr const char* projectVersionName = "project.version";
    static constexpr const char* localVersionName = "local.version";
    static const std::vector<std::string>& encryptConfigList();

    ResManagerCore();
    virtual ~ResManagerCore();
    ResManagerCore(const ResManagerCore&) = delete;
    ResManagerCore& operator=(const ResManagerCore&) = delete;

    // Hooks of the layers above, by asset type, kept in the app context; they run once per
    // asset per pack load.
    static void setAssetHook(const std::string& type, ResAssetHook hook);

    void init() {}

    std::shared_ptr<Pack> LoadAssetsFromAB(const std::string& subPath, const std::string& abName,
                                           bool checkDependency = false, bool usePersistDataPath = false);
    ResAssetPtr LoadPrefab(const std::string& assetName, const std::string& subPath, const std::string& prefabName,
                           bool checkDependency = false, bool usePersistDataPath = false);
    ResAssetPtr LoadImage(const std::string& assetName, const std::string& subPath, const std::string& imageName,
                          bool checkDependency = false, bool usePersistDataPath = false);
    // The same as LoadPrefab and LoadAssetsFromAB, answering through a callback.
    void LoadPrefabAsync(const std::string& assetName, const std::string& subPath, const std::string& prefabName,
                         const std::function<void(ResAssetPtr)>& callback, bool checkDependency = false,
                         bool usePersistDataPath = false);
    void LoadABAsync(const std::string& subPath, const std::string& abName,
                     const std::function<void(std::shared_ptr<Pack>)>& callback, bool checkDependency = false,
                     bool usePersistDataPath = false);
    // Layout paths of the path table: "UI/Game/NoticePop" loads NoticePop from UI/game.ab in the
    // packaged root; "Activity/Summer/PostCardMain" from Activity/summer.ab in the download root.
    // When the pack loads but lacks the layout, its reference is given back at once.
    ResLoader LoadUI(const std::string& uiSubPath);
    ResAssetPtr LoadScenePrefab(const std::string& UIName, const std::string& prefabName);
    ResAssetPtr GridItemPrefab();
    ResAssetPtr LoadAtlas(const std::string& abName, const std::string& atlasName);
    ResAssetPtr loadCommonAtlas();
    ResAssetPtr LoadAudioClip(const std::string& abName, const std::string& audioName);
    ResAssetPtr LoadFont(const std::string& abName, const std::string& fontName);
    ResAssetPtr LoadActivityPrefab(const std::string& activityName, const std::string& prefabName);
    ResAssetPtr LoadActivitySpriteAtlas(const std::string& activityName, const std::string& atlasName);
    bool IsDownloadResExist(const std::string& subPath);

    std::optional<Json> LoadJsonConfig(const std::string& configName);
    std::optional<Json> LoadJsonFromDownload(const std::string& configName);
    void SaveJsonConfig(const std::string& configName, const Json* jsonNode);
    void DeleteAllConfigs();

    void UnloadAssetBundle(const std::string& abSubPath, bool isThorough);
    // Assets are shared pointers: whatever nothing holds is gone already.
    void UnloadUnusedAssets() {}
    // Unloads every registered pack (the static Release of the manager calls it).
    void unloadAll();

    // The registry, for the developer panel and tests.
    const std::map<std::string, AssetBundleInfo>& loadedAssetBundles() const { return _loadedAssetBundles; }
    int referenceCount(const std::string& subPath) const;

private:
    enum class PrefabFailure { None, Pack, Asset };
    ResAssetPtr loadPrefabImpl(const std::string& assetName, const std::string& subPath, const std::string& name,
                               bool checkDependency, bool usePersistDataPath, PrefabFailure* failure);
    ResAssetPtr assetOf(const std::string& subPath, const std::string& name);
    std::shared_ptr<Pack> openPack(const std::string& root, const std::string& subPath);
    bool takeDependencies(const Pack& pack);
    void releaseOne(const std::string& subPath, bool isThorough, bool isDependency);

    std::map<std::string, AssetBundleInfo> _loadedAssetBundles;
    ResAssetPtr _gridItemPrefab;
};

// The game's resource manager: a scene object that survives scene loads.
class ResManager : public SingletonPersistent<ResManager>, public ResManagerCore {
public:
    ResManager() = default;
    std::string typeName() const override { return "ResManager"; }
    // Never null: the scene-object singleton makes the manager on first use.
    static ResManager& Instance() { return *SingletonPersistent<ResManager>::Instance(); }
    // Unloads every registered pack, then destroys the manager.
    static void Release() {
        if (!InstanceExists()) return;
        Instance().unloadAll();
        DestroySelf();
    }
};

} // namespace sl
