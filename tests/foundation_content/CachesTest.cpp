/*
 * Checks the atlas and font loaders against small packs, then the path, hash and file helpers of
 * ResUtil. A test in the fixture writes its pack before asking for anything, because the loaders
 * open packs on request. It then looks at the returned asset, at whether the name was registered
 * and at the pack's reference count, which together tell a cached answer from a fresh load. The
 * loaders are singletons, so state left in them or in a static hook can reach later calls. The
 * ResUtil tests stand apart and touch files only in a TempDir of their own.
 */
#include "ContentFixture.h"

#include <fstream>

#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace sl::test {
namespace {

using Caches = ContentTest;

TEST_F(Caches, CommonAtlasIsLoadedOnceAndOtherNamesLoadNothing) {
    writePack(data("UI/common_atlas.ab"), "common_atlas", {{"common_atlas.spriteatlas", {"atlas", "{}"}}});
    auto& atlases = AtlasLoader::Instance();
    EXPECT_FALSE(atlases.GetAtlas("ui_icons"));
    // A refused name must not even open a pack; the list of loaded bundles shows that nothing was
    // tried and kept.
    EXPECT_TRUE(res().loadedAssetBundles().empty());

    auto common = atlases.GetAtlas("common_atlas");
    ASSERT_TRUE(common);
    EXPECT_EQ(atlases.GetAtlas("common_atlas"), common);
    // Two calls but one reference: the second was answered from the cache.
    EXPECT_EQ(res().referenceCount("UI/common_atlas.ab"), 1);
}

TEST_F(Caches, AtlasHookReadsItsSpritesFromThePack) {
    PackWriter w("common_atlas");
    ASSERT_TRUE(w.addAsset("common_atlas.spriteatlas", "atlas", "common_atlas/atlas.json",
                           R"({"sprites": {"cell": {"file": "cell.svg"}}})"));
    ASSERT_TRUE(w.addAsset("common_atlas/cell.svg", "sprite", "common_atlas/cell.svg", "<svg/>"));
    // A raw entry is in the pack file but not in its index. The hook below must be refused it,
    // since readPackFile serves indexed entries only.
    w.addRawEntry("common_atlas/secret.svg", "not indexed");
    ASSERT_TRUE(w.write(data("UI/common_atlas.ab")));

    std::string seen;
    // The hook turns the raw asset into a usable object while it loads. What it returns stays with
    // the asset, so as<int>() gives the 1 back later.
    ResManagerCore::setAssetHook("atlas", [&](const ResAsset& a, std::string*) -> std::shared_ptr<void> {
        const auto doc = json::parse(a.bytes);
        const std::string file = (*doc)["sprites"]["cell"]["file"];
        // Sprite files are named relative to the folder of the atlas entry: "common_atlas" and
        // "cell.svg" make "common_atlas/cell.svg".
        auto bytes = a.readPackFile(a.entryFolder() + "/" + file);
        if (bytes) seen.assign(bytes->begin(), bytes->end());
        EXPECT_FALSE(a.readPackFile(a.entryFolder() + "/secret.svg"));
        return std::make_shared<int>(1);
    });
    auto atlas = AtlasLoader::Instance().GetAtlas("common_atlas");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->entryFolder(), "common_atlas");
    EXPECT_EQ(seen, "<svg/>");
    EXPECT_EQ(*atlas->as<int>(), 1);
}

TEST_F(Caches, MissingCommonAtlasLogsAndIsNotRegistered) {
    LogCapture log;
    EXPECT_FALSE(AtlasLoader::Instance().GetAtlas("common_atlas"));
    EXPECT_TRUE(log.contains("[ResManager]Failed to load asset bundle:common_atlas"));
    EXPECT_FALSE(AtlasLoader::Instance().isRegistered("common_atlas"));

    // The pack now exists but holds no atlas, which is a later failure with its own message. It is
    // reached only because the first failure was not registered, so the loader tries again.
    writePack(data("UI/common_atlas.ab"), "common_atlas", {});
    EXPECT_FALSE(AtlasLoader::Instance().GetAtlas("common_atlas"));
    EXPECT_TRUE(log.contains("[ResManager]Failed to load atlas:common_atlas"));
}

TEST_F(Caches, ActivityAtlasIsKeyedByActivityAndComesFromItsPack) {
    // The activity name is lowered for the pack, Summer giving summer.ab, but the registry key
    // keeps its capitals as Summer_activity. The asset inside has the same name for every
    // activity.
    writePack(persist("Activity/summer.ab"), "summer", {{"activityAtlas.spriteatlas", {"atlas", "{}"}}});
    auto& atlases = AtlasLoader::Instance();
    auto a = atlases.getActivityAtlas("Summer");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->packPath, "Activity/summer.ab");
    EXPECT_TRUE(atlases.isRegistered("Summer_activity"));
    EXPECT_EQ(atlases.getActivityAtlas("Summer"), a);
    EXPECT_FALSE(atlases.getActivityAtlas("Winter"));
    // A failed activity leaves no key behind, so a pack that arrives later can still be found.
    EXPECT_FALSE(atlases.isRegistered("Winter_activity"));
}

TEST_F(Caches, RequestAtlasAnswersFromCacheOrFreshLoadWithoutRegistering) {
    writePack(data("ui_icons.ab"), "ui_icons", {{"ui_icons", {"atlas", "{}"}}});
    auto& atlases = AtlasLoader::Instance();
    ResAssetPtr got;
    atlases.RequestAtlas("ui_icons", [&](ResAssetPtr a) { got = a; });
    // The callback runs before RequestAtlas returns, so the result can be checked at once.
    ASSERT_TRUE(got);
    EXPECT_FALSE(atlases.isRegistered("ui_icons"));
    atlases.RequestAtlas("ui_icons", [&](ResAssetPtr) {});
    // Nothing was registered, so the second request loaded again and took its own reference on the
    // pack.
    EXPECT_EQ(res().referenceCount("ui_icons.ab"), 2) << "each request takes a reference";

    auto mine = std::make_shared<ResAsset>();
    // An atlas added by hand has no pack at all. Getting the same pointer back proves that the
    // cache is asked first.
    atlases.AddLoadedAtlas("mine", mine);
    atlases.RequestAtlas("mine", [&](ResAssetPtr a) { got = a; });
    EXPECT_EQ(got, mine);
    // The flag tells a callback with null from no callback at all; a caller waiting for an atlas
    // must be answered even when there is none.
    bool answered = false;
    atlases.RequestAtlas("nothing", [&](ResAssetPtr a) {
        answered = true;
        EXPECT_FALSE(a);
    });
    EXPECT_TRUE(answered);
}

TEST_F(Caches, LateBindingFollowsEnableState) {
    AtlasLoader::RequestHandler installed;
    // The subscriber receives the handler on enable and an empty one on disable, so storing what
    // it is given is enough to follow the state.
    AtlasLoader::setLateBindingSubscriber([&](AtlasLoader::RequestHandler h) { installed = std::move(h); });
    auto& atlases = AtlasLoader::Instance();
    atlases.AddLoadedAtlas("tag", std::make_shared<ResAsset>());
    atlases.onEnable();
    ASSERT_TRUE(installed);
    bool found = false;
    installed("tag", [&](ResAssetPtr a) { found = a != nullptr; });
    EXPECT_TRUE(found);
    atlases.onDisable();
    EXPECT_FALSE(installed);
    // The subscriber holds a reference to the local variable above and must be removed before that
    // goes out of scope.
    AtlasLoader::setLateBindingSubscriber(nullptr);
}

TEST_F(Caches, RemoveLoadedAtlasWarnsForUnknownNames) {
    LogCapture log;
    AtlasLoader::Instance().RemoveLoadedAtlas("ghost");
    EXPECT_TRUE(log.contains("[AppLoader]: RemoveLoadedAtlas(): Atlas ghost not found!"));
}

TEST_F(Caches, FontsAreRegisteredEvenWhenMissing) {
    writePack(data("UI/font.ab"), "font", {{"CustomFont.ttf", {"font", "ttf-bytes"}}});
    auto& fonts = FontLoader::Instance();
    ASSERT_TRUE(fonts.getFont("CustomFont"));
    EXPECT_EQ(fonts.getFont("CustomFont")->bytes, "ttf-bytes");
    // Asking for one font registers both names. The thin face is missing from the pack and is
    // registered as null, so asking for it again gives null without another load.
    EXPECT_TRUE(fonts.isRegistered("CustomFont_Thin"));
    EXPECT_FALSE(fonts.getFont("CustomFont_Thin"));
    // One reference for each of the two names, the missing one included; the repeated getFont
    // calls add none.
    EXPECT_EQ(res().referenceCount("UI/font.ab"), 2);
}

TEST_F(Caches, FontChainGivesItsFacesInOrder) {
    PackWriter w("font");
    ASSERT_TRUE(w.addAsset("CustomFont.ttf", "font", "fonts/CustomFont.chain.json",
                           R"({"faces": ["fonts/latin.ttf", "fonts/gone.ttf", "fonts/cjk.ttf"]})"));
    // The faces are added in another order than the chain lists them, so the result can only
    // follow the chain's own list.
    ASSERT_TRUE(w.addAsset("fonts/cjk.ttf", "fontface", "fonts/cjk.ttf", "cjk-bytes"));
    ASSERT_TRUE(w.addAsset("fonts/latin.ttf", "fontface", "fonts/latin.ttf", "latin-bytes"));
    ASSERT_TRUE(w.addAsset("CustomFont_Thin.ttf", "font", "fonts/thin.ttf", "plain-ttf"));
    ASSERT_TRUE(w.write(data("UI/font.ab")));

    auto& fonts = FontLoader::Instance();
    ASSERT_TRUE(fonts.getFont("CustomFont"));
    // The capture starts after the font is loaded, so the message about the missing face must come
    // from faceBytes.
    LogCapture log;
    const auto faces = FontLoader::faceBytes(*fonts.getFont("CustomFont"));
    ASSERT_EQ(faces.size(), 2u) << "a face the pack lacks is left out";
    EXPECT_EQ(std::string(faces[0].begin(), faces[0].end()), "latin-bytes");
    EXPECT_EQ(std::string(faces[1].begin(), faces[1].end()), "cjk-bytes");
    EXPECT_TRUE(log.contains("fonts/gone.ttf"));
    // A plain font file is a chain of one.
    const auto thin = FontLoader::faceBytes(*fonts.getFont("CustomFont_Thin"));
    ASSERT_EQ(thin.size(), 1u);
    EXPECT_EQ(std::string(thin[0].begin(), thin[0].end()), "plain-ttf");
}

// The font pack the build made: both chains, over the installed Latin, Arabic, Thai and CJK faces.
TEST_F(Caches, BuiltFontPackHoldsBothChains) {
    const std::string built = SUMLACE_DATA_DIR;
    if (!files::exists(built + "/UI/font.ab")) GTEST_SKIP() << "font pack not built";
    // This replaces the fixture's data path, so the loader reads the pack from the build instead
    // of a written one.
    ResUtil::setDataPath(built);
    auto& fonts = FontLoader::Instance();
    for (const char* name : {FontLoader::mainFontName, FontLoader::mainFontNameThin}) {
        auto font = fonts.getFont(name);
        ASSERT_TRUE(font) << name;
        const auto faces = FontLoader::faceBytes(*font);
        EXPECT_GE(faces.size(), 4u) << name;
        for (const auto& f : faces) {
            ASSERT_GE(f.size(), 4u);
            // The first four bytes are joined with the highest first, so 00 01 00 00 reads as
            // 0x00010000. The casts come before the shifts because a byte would otherwise be
            // shifted as a signed int.
            const uint32_t tag = uint32_t(f[0]) << 24 | uint32_t(f[1]) << 16 | uint32_t(f[2]) << 8 | f[3];
            EXPECT_TRUE(tag == 0x00010000u || tag == 0x4F54544Fu || tag == 0x74727565u) << name << " face is no font file";
        }
    }
}

TEST(ResUtilTest, RootsAndPersistentFolder) {
    ResUtil::setDataPath("/x/data");
    // A missing slash is added at the end and an existing one is not doubled, so callers can
    // append file names directly.
    EXPECT_EQ(ResUtil::DataPath(), "/x/data/");
    ResUtil::setPersistentDataFolder("/y/sumlace/");
    EXPECT_EQ(ResUtil::PersistDataPath(), "/y/sumlace/slcache/");
}

TEST(ResUtilTest, Md5OfEmptyFileAndMissingFileRaises) {
    TempDir dir;
    // The unnamed stream closes at the end of the statement, leaving a file of zero bytes to hash.
    std::ofstream(dir / "empty");
    EXPECT_EQ(ResUtil::Md5file((dir / "empty").string()), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_THROW(ResUtil::Md5file((dir / "none").string()), std::filesystem::filesystem_error);
}

TEST(ResUtilTest, CopyDirectoryReplacesFilesAndRecursesOnlyWhenAsked) {
    TempDir dir;
    files::writeAtomic(dir / "src/a.txt", "new");
    files::writeAtomic(dir / "src/sub/b.txt", "b");
    files::writeAtomic(dir / "flat/a.txt", "old");
    // Without recursion the existing a.txt is overwritten and the sub folder is not created, not
    // even empty.
    ResUtil::CopyDirectory((dir / "src").string(), (dir / "flat").string(), false);
    EXPECT_EQ(*files::readText(dir / "flat/a.txt"), "new");
    EXPECT_FALSE(files::exists(dir / "flat/sub"));
    ResUtil::CopyDirectory((dir / "src").string(), (dir / "deep").string(), true);
    EXPECT_EQ(*files::readText(dir / "deep/sub/b.txt"), "b");
    // A missing source is no error: nothing is thrown and no empty target folder appears.
    ResUtil::CopyDirectory((dir / "none").string(), (dir / "x").string(), true);
    EXPECT_FALSE(files::exists(dir / "x"));
}

TEST(ResUtilTest, SaveAndCopyFile) {
    TempDir dir;
    const std::vector<uint8_t> bytes{1, 2, 3};
    // Missing parent folders are created on the way. Empty content is refused with false and
    // leaves no file.
    EXPECT_TRUE(ResUtil::SaveFile((dir / "a/b/c.bin").string(), bytes));
    EXPECT_EQ(files::readBytes(dir / "a/b/c.bin")->size(), 3u);
    EXPECT_FALSE(ResUtil::SaveFile((dir / "none.bin").string(), {}));
    EXPECT_FALSE(files::exists(dir / "none.bin"));

    LogCapture log;
    ResUtil::copyFile((dir / "missing").string(), (dir / "out").string());
    EXPECT_TRUE(log.contains(" is not exist!"));
    ResUtil::copyFile((dir / "a/b/c.bin").string(), (dir / "d/e.bin").string());
    EXPECT_TRUE(files::exists(dir / "d/e.bin"));
    // The only file lies one level down in b, so the listing goes into sub folders and does not
    // count the folder itself.
    EXPECT_EQ(ResUtil::GetFiles((dir / "a").string()).size(), 1u);
}

} // namespace
} // namespace sl::test
