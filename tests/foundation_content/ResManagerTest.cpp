/*
 * Checks how ResManager turns names into pack files, loads assets from them and counts who still
 * uses each pack. A test writes packs with the fixture, loads through res(), then compares the
 * returned object, referenceCount() and the captured log text. A name such as UI/Game/NoticePop
 * leads to the asset NoticePop in the packaged UI/game.ab, while Activity/Summer/PostCardMain
 * leads to Activity/summer.ab in the download root. A pack leaves loadedAssetBundles() when its
 * last reference is given back, so each test has to balance loads and unloads before it expects an
 * empty list.
 */
#include "ContentFixture.h"

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/res/Pack.h"

namespace sl::test {
namespace {

using Res = ContentTest;

// Two layouts in one pack let a test open two screens on the same file. The notice text varies so
// that a test can tell which version of the file was read.
void writeGamePack(const std::filesystem::path& file, const std::string& noticeText) {
    ContentTest::writePack(file, "game",
                           {{"NoticePop", {"layout", noticeText}}, {"TutorialPopup", {"layout", R"({"t":1})"}}});
}

// The count goes 0, 1, 2 with the two loads and back to 1 and 0 with the two unloads. At 0 the
// pack is dropped, which is why the rewritten file with v 2 is seen by the third load.
TEST_F(Res, ScreensOfOnePackShareOneCountedReference) {
    writeGamePack(data("UI/game.ab"), R"({"v":1})");
    auto a = res().LoadUI("UI/Game/NoticePop");
    auto b = res().LoadUI("UI/Game/TutorialPopup");
    ASSERT_TRUE(a.PrefabObj && b.PrefabObj);
    EXPECT_EQ(a.AssetName, "UI/game.ab");
    EXPECT_EQ(a.PrefabName, "NoticePop");
    EXPECT_EQ(res().referenceCount("UI/game.ab"), 2);

    // The key is the sub-path exactly as given: another letter case finds nothing.
    res().UnloadAssetBundle("ui/game.ab", true);
    EXPECT_EQ(res().referenceCount("UI/game.ab"), 2);

    LogCapture log;
    // Callers release with the AssetName they got from LoadUI, since that string is the key of the
    // count.
    res().UnloadAssetBundle(a.AssetName, true);
    EXPECT_EQ(res().referenceCount("UI/game.ab"), 1);
    EXPECT_TRUE(log.contains("[ResManager]asset: UI/game.ab ref count:1"));
    res().UnloadAssetBundle(b.AssetName, true);
    EXPECT_TRUE(log.contains("[ResManager] unload asset: UI/game.ab success"));
    EXPECT_TRUE(res().loadedAssetBundles().empty());

    // A third screen reads the file again.
    writeGamePack(data("UI/game.ab"), R"({"v":2})");
    auto c = res().LoadUI("UI/Game/NoticePop");
    ASSERT_TRUE(c.PrefabObj);
    EXPECT_EQ(c.PrefabObj->bytes, R"({"v":2})");
    EXPECT_EQ(res().referenceCount("UI/game.ab"), 1);
    // Releasing what is not registered does nothing.
    res().UnloadAssetBundle("UI/none.ab", true);
}

TEST_F(Res, RepeatedLoadsReadThePackOnce) {
    writeGamePack(data("UI/game.ab"), R"({"v":1})");
    auto first = res().LoadUI("UI/Game/NoticePop");
    // With the file gone, the second load can succeed only from the pack already in memory. Equal
    // pointers show that the asset object is shared too.
    std::filesystem::remove(data("UI/game.ab"));
    auto second = res().LoadUI("UI/Game/NoticePop");
    ASSERT_TRUE(second.PrefabObj);
    EXPECT_EQ(first.PrefabObj, second.PrefabObj);
}

TEST_F(Res, LoadUIChoosesPackagedOrDownloadRoot) {
    // The decoy pack in the download root is empty, so picking it would give a null PrefabObj
    // while AssetName would look the same.
    writePack(data("UI/activity.ab"), "activity", {{"PostCardLevelComplete", {"layout", "{}"}}});
    writePack(persist("Activity/summer.ab"), "summer", {{"PostCardMain", {"layout", "{}"}}});
    // A packaged UI/activity.ab in the download root must not be taken for the packaged one.
    writePack(persist("UI/activity.ab"), "activity", {});

    auto packaged = res().LoadUI("UI/Activity/PostCardLevelComplete");
    EXPECT_TRUE(packaged.PrefabObj);
    EXPECT_EQ(packaged.AssetName, "UI/activity.ab");

    LogCapture log;
    auto downloaded = res().LoadUI("Activity/Summer/PostCardMain");
    ASSERT_TRUE(downloaded.PrefabObj);
    EXPECT_EQ(downloaded.AssetName, "Activity/summer.ab");
    EXPECT_TRUE(log.contains("[ResManger]LoadAssets:" + ResUtil::PersistDataPath() + "Activity/summer.ab"));

    // The activity's layouts and atlas come from the same lower-case pack.
    EXPECT_TRUE(res().LoadActivityPrefab("Summer", "PostCardMain"));
    // One reference comes from LoadUI and one from LoadActivityPrefab, which lower-cased Summer to
    // reach the same key.
    EXPECT_EQ(res().referenceCount("Activity/summer.ab"), 2);
}

TEST_F(Res, MissingPackLogsAndRegistersNothing) {
    LogCapture log;
    // A missing pack logs twice: first the full path that failed to open, then "asset1" with the
    // layout and pack name. "asset2" is the message for a pack that did load but could not supply
    // the layout.
    auto r = res().LoadUI("UI/Game/NoticePop");
    EXPECT_FALSE(r.PrefabObj);
    EXPECT_TRUE(log.contains("[ResManager]Failed to load AssetBundle:" + ResUtil::DataPath() + "UI/game.ab"));
    EXPECT_TRUE(log.contains("[ResManager]Failed to load asset1:NoticePop:game"));
    EXPECT_TRUE(res().loadedAssetBundles().empty());
}

TEST_F(Res, CorruptPackIsRefusedLikeAMissingOne) {
    std::filesystem::create_directories(data("UI"));
    // The content begins like a zip file but is no archive, so the load fails on what the file
    // holds and not on its absence.
    files::writeAtomic(data("UI/game.ab"), "PK\x03\x04 not really");
    LogCapture log;
    EXPECT_FALSE(res().LoadUI("UI/Game/NoticePop").PrefabObj);
    EXPECT_TRUE(log.contains("[ResManager]Failed to load AssetBundle:"));
    EXPECT_TRUE(res().loadedAssetBundles().empty());
}

TEST_F(Res, MissingLayoutGivesItsScreenReferenceBack) {
    writeGamePack(data("UI/game.ab"), "{}");
    auto kept = res().LoadUI("UI/Game/TutorialPopup");
    LogCapture log;
    // The failed load does not raise the count for good: the open TutorialPopup keeps it at 1.
    // Once that screen is released, another failed load must leave no pack registered at all.
    auto r = res().LoadUI("UI/Game/NoSuchPop");
    EXPECT_FALSE(r.PrefabObj);
    EXPECT_TRUE(log.contains("[ResManager]Failed to load asset2:NoSuchPop:game"));
    // Only the open screen holds the pack now.
    EXPECT_EQ(res().referenceCount("UI/game.ab"), 1);
    res().UnloadAssetBundle(kept.AssetName, true);
    EXPECT_FALSE(res().LoadUI("UI/Game/NoSuchPop").PrefabObj);
    EXPECT_TRUE(res().loadedAssetBundles().empty());
}

TEST_F(Res, OtherLayoutLoadsKeepTheirReferenceWhenTheAssetIsMissing) {
    writePack(data("UI/main.ab"), "main", {{"GridItem", {"layout", "{}"}}});
    LogCapture log;
    // Unlike LoadUI, LoadScenePrefab does not give its reference back when the layout is missing,
    // so the count stays at 1 after this failure.
    EXPECT_FALSE(res().LoadScenePrefab("Main", "Rabbit"));
    EXPECT_TRUE(log.contains("$[ResManager] LoadScenePrefab (): Rabbit"));
    EXPECT_TRUE(log.contains("[ResManager]Failed to load asset2:Rabbit:main"));
    EXPECT_EQ(res().referenceCount("UI/main.ab"), 1);
    // The cell layout is loaded once and cached.
    EXPECT_TRUE(res().GridItemPrefab());
    EXPECT_EQ(res().GridItemPrefab(), res().GridItemPrefab());
    // The failed Rabbit load accounts for one reference and the first GridItemPrefab call for the
    // other. The two later calls answer from the cache and add nothing.
    EXPECT_EQ(res().referenceCount("UI/main.ab"), 2);
}

TEST_F(Res, NamesFromOutsideCannotLeaveTheirRoot) {
    // A pack just outside the download root that a crafted name would reach.
    writePack(dir / "persist" / "evil.ab", "evil", {{"PostCardMain", {"layout", "{}"}}});
    // This pack is inside the download root but above the Activity folder, where
    // Activity/../evil.ab would lead. The one above it is where ../evil.ab would lead from the
    // root.
    writePack(dir / "persist" / "slcache" / "evil.ab", "evil", {{"PostCardMain", {"layout", "{}"}}});
    // The cases cover a parent step, a space, an empty part, a dot, a backslash and a path with no
    // folder at all.
    const char* badPaths[] = {"Activity/../PostCardMain", "Activity/a b/PostCardMain", "Activity//PostCardMain",
                              "Activity/a.b/PostCardMain", "Activity/..\\evil/PostCardMain", "PostCardMain"};
    for (const char* p : badPaths) {
        // A new capture per name keeps the refusal logged for one name from satisfying the check
        // for the next.
        LogCapture log;
        EXPECT_FALSE(res().LoadUI(p).PrefabObj) << p;
        EXPECT_TRUE(log.contains("[ResManager] refused")) << p;
    }
    EXPECT_FALSE(res().LoadUI("Activity/" + std::string(65, 'a') + "/PostCardMain").PrefabObj);
    for (const char* name : {"../evil", "..", "", "/tmp/evil", "a/b"}) {
        LogCapture log;
        EXPECT_FALSE(res().LoadActivityPrefab(name, "PostCardMain")) << name;
        EXPECT_FALSE(res().LoadActivitySpriteAtlas(name, "activityAtlas")) << name;
        EXPECT_TRUE(log.contains("[ResManager] refused")) << name;
    }
    for (const char* sub : {"../evil.ab", "/etc/passwd", "Activity/../../evil.ab"}) {
        LogCapture log;
        EXPECT_FALSE(res().LoadAssetsFromAB(sub, "evil", false, true)) << sub;
        EXPECT_TRUE(log.contains("[ResManager] refused")) << sub;
    }
    // A refused name must take no reference, so after all the attempts nothing may be registered.
    EXPECT_TRUE(res().loadedAssetBundles().empty());
    EXPECT_FALSE(res().IsDownloadResExist("../evil.ab"));
}

TEST_F(Res, IsDownloadResExistLogsItsAnswer) {
    // A pack without assets is enough, because the question is only whether the file exists.
    writePack(persist("Activity/summer.ab"), "summer", {});
    LogCapture log;
    EXPECT_TRUE(res().IsDownloadResExist("Activity/summer.ab"));
    EXPECT_FALSE(res().IsDownloadResExist("Activity/winter.ab"));
    EXPECT_TRUE(log.contains("[ResManager] IsDownloadResExist(): Activity/summer.ab, exist=True"));
    EXPECT_TRUE(log.contains("[ResManager] IsDownloadResExist(): Activity/winter.ab, exist=False"));
}

TEST_F(Res, DependenciesAreTakenAndGivenBackWithTheirPack) {
    writePack(data("UI/common_atlas.ab"), "common_atlas", {});
    writePack(data("UI/game.ab"), "game", {{"NoticePop", {"layout", "{}"}}}, {"UI/common_atlas.ab"});
    // The fourth argument asks for dependencies. Each of the two loads then takes one reference on
    // common_atlas as well, and each unload of game.ab gives one back: 2, then 1, then dropped
    // together with its owner.
    ASSERT_TRUE(res().LoadPrefab("game", "UI/game.ab", "NoticePop", true, false));
    ASSERT_TRUE(res().LoadPrefab("game", "UI/game.ab", "NoticePop", true, false));
    EXPECT_EQ(res().referenceCount("UI/common_atlas.ab"), 2);
    LogCapture log;
    res().UnloadAssetBundle("UI/game.ab", true);
    EXPECT_TRUE(log.contains("[ResManager] dependent asset: UI/common_atlas.ab ref count:1"));
    res().UnloadAssetBundle("UI/game.ab", true);
    EXPECT_TRUE(log.contains("[ResManager] unload dependent asset: UI/common_atlas.ab success"));
    EXPECT_TRUE(res().loadedAssetBundles().empty());

    // Without the option the dependency is not touched.
    ASSERT_TRUE(res().LoadPrefab("game", "UI/game.ab", "NoticePop", false, false));
    // referenceCount answers 0 for a pack that is not registered.
    EXPECT_EQ(res().referenceCount("UI/common_atlas.ab"), 0);
}

TEST_F(Res, MissingDependencyFailsTheLoad) {
    writePack(data("UI/game.ab"), "game", {{"NoticePop", {"layout", "{}"}}}, {"UI/gone.ab"});
    LogCapture log;
    // game.ab itself is readable, yet one absent dependency fails the whole load, and game.ab must
    // not stay counted.
    EXPECT_FALSE(res().LoadAssetsFromAB("UI/game.ab", "game", true, false));
    EXPECT_TRUE(log.contains("[ResManager]Failed to load AssetBundle:" + ResUtil::DataPath() + "UI/gone.ab"));
    EXPECT_EQ(res().referenceCount("UI/game.ab"), 0);
}

TEST_F(Res, AssetHookShapesAndRefusesAssets) {
    writePack(data("UI/game.ab"), "game", {{"NoticePop", {"layout", R"({"ok":true})"}}, {"BadPop", {"layout", "["}}});
    int parsed = 0;
    // The hook runs for assets of type "layout" and turns their bytes into the object that
    // as<Json>() later returns. Returning null refuses the asset, and the text put in err reaches
    // the log. It captures a local by reference, which holds because TearDown clears the hooks
    // before another test loads anything.
    ResManagerCore::setAssetHook("layout", [&](const ResAsset& a, std::string* err) -> std::shared_ptr<void> {
        ++parsed;
        auto doc = json::parse(a.bytes);
        if (!doc || !doc->is_object()) {
            *err = "not a layout object";
            return nullptr;
        }
        return std::make_shared<Json>(*doc);
    });
    auto ok = res().LoadUI("UI/Game/NoticePop");
    ASSERT_TRUE(ok.PrefabObj);
    EXPECT_TRUE(json::getBool(*ok.PrefabObj->as<Json>(), "ok"));
    res().LoadUI("UI/Game/NoticePop");
    EXPECT_EQ(parsed, 1) << "an asset is made once per pack load";

    LogCapture log;
    // The lone bracket does not parse, so the hook refuses it. The caller then sees the same
    // "asset2" failure as for a layout that is not in the pack.
    EXPECT_FALSE(res().LoadUI("UI/Game/BadPop").PrefabObj);
    EXPECT_TRUE(log.contains("not a layout object"));
    EXPECT_TRUE(log.contains("[ResManager]Failed to load asset2:BadPop:game"));
}

TEST_F(Res, SpecialisedLoadersUseTheirPacksAndMessages) {
    writePack(data("Audios/audios.ab"), "audios", {{"button", {"audio", "RIFF"}}});
    // The font and the atlases are stored with a file extension but asked for without one, so the
    // loaders have to bridge that difference. ui_icons.ab also sits directly in the data root and
    // not under UI.
    writePack(data("UI/font.ab"), "font", {{"CustomFont.ttf", {"font", "ttf"}}});
    writePack(data("UI/common_atlas.ab"), "common_atlas", {{"common_atlas.spriteatlas", {"atlas", "{}"}}});
    writePack(data("ui_icons.ab"), "ui_icons", {{"ui_icons.spriteatlas", {"atlas", "{}"}}});

    EXPECT_TRUE(res().LoadAudioClip("audios", "button"));
    EXPECT_FALSE(res().LoadAudioClip("audios", "trophy"));
    EXPECT_TRUE(res().LoadFont("font", "CustomFont"));
    EXPECT_TRUE(res().loadCommonAtlas());
    EXPECT_TRUE(res().LoadAtlas("ui_icons", "ui_icons"));

    LogCapture log;
    // A present pack without the atlas and an absent pack give different messages: the first names
    // the atlas, the second the bundle.
    EXPECT_FALSE(res().LoadAtlas("ui_icons", "other"));
    EXPECT_TRUE(log.contains("[ResManager]Failed to load atlas:other"));
    EXPECT_FALSE(res().LoadAtlas("nopack", "nopack"));
    EXPECT_TRUE(log.contains("[ResManager]Failed to load asset bundle:nopack"));
    EXPECT_FALSE(res().LoadFont("nofont", "CustomFont"));
    EXPECT_TRUE(log.contains("[ResManager]Failed to load asset bundle:nofont"));
    EXPECT_FALSE(res().LoadAudioClip("nosounds", "button"));
    EXPECT_TRUE(log.contains("[ResManager]Failed to load asset bundle:nosounds"));
}

} // namespace
} // namespace sl::test
