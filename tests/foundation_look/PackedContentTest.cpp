#include <gtest/gtest.h>

#include "foundation/content/AtlasLoader.h"
#include "foundation/content/ResManager.h"
#include "foundation/content/ResUtil.h"
#include "foundation/look/PackedContent.h"
#include "platform/anim/AnimClipLibrary.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/res/PackWriter.h"
#include "testkit/TempDir.h"

namespace sl::test {
namespace {

class PackedContentTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override {
        reset();
        ResUtil::setDataPath(SUMLACE_DATA_DIR);
    }
    static void reset() {
        ResManager::Release();
        AtlasLoader::Release();
        ResManagerCore::clearAssetHooks();
        AtlasRegistry::clear();
        AnimClipLibrary::clear();
    }
    TempDir dir;
};

// What the game draws and animates must come from the packs the build wrote, with no source
// folder to fall back on.
TEST_F(PackedContentTest, TheBuiltPacksCarryEveryAtlasAndClipSetTheGameNames) {
    ResUtil::setDataPath(SUMLACE_DATA_DIR);
    EXPECT_EQ(PackedContent::registerAtlases(), 3);
    for (const char* name : {"common_atlas", "board_atlas", "result_atlas"}) {
        auto atlas = AtlasRegistry::get(name);
        ASSERT_TRUE(atlas) << name;
        ASSERT_FALSE(atlas->spriteNames().empty()) << name;
        for (const std::string& sprite : atlas->spriteNames()) {
            Sprite s = atlas->getSprite(sprite);
            ASSERT_TRUE(s) << name << "/" << sprite;
            EXPECT_TRUE(atlas->readFile(*s.info)) << name << "/" << sprite << " is not in its pack";
        }
    }
    EXPECT_GE(PackedContent::registerClipSets(), 3);
    for (const char* clips : {"popup_standard", "guide_hand", "victory_rabbit"})
        EXPECT_TRUE(AnimClipLibrary::get(clips)) << clips;
}

TEST_F(PackedContentTest, BrokenPacksAndAssetsAreLoggedAndSkipped) {
    ResUtil::setDataPath(dir.path());
    {
        PackWriter w("good_atlas");
        ASSERT_TRUE(w.addAsset("good.spriteatlas", "atlas", "good/atlas.json",
                               R"({"name": "good", "sprites": {"dot": {"file": "dot.svg", "size": [4, 4]}}})"));
        ASSERT_TRUE(w.addAsset("good/dot.svg", "sprite", "good/dot.svg", "<svg/>"));
        ASSERT_TRUE(w.addAsset("bad.spriteatlas", "atlas", "bad/atlas.json", "{ not json"));
        ASSERT_TRUE(w.write(dir / "good_atlas.ab"));
    }
    {
        PackWriter w("clips");
        ASSERT_TRUE(w.addAsset("broken_clips", "anim", "anim/broken_clips.json", "[1, 2"));
        ASSERT_TRUE(w.write(dir / "clips.ab"));
    }
    files::writeAtomic(dir / "garbage.ab", "this is not a zip archive");

    LogCapture log;
    EXPECT_EQ(PackedContent::registerAtlases({"garbage.ab", "missing.ab", "good_atlas.ab"}), 1);
    auto good = AtlasRegistry::get("good");
    ASSERT_TRUE(good);
    EXPECT_TRUE(good->readFile(*good->getSprite("dot").info));
    EXPECT_TRUE(log.contains("[PackedContent] no atlas pack garbage.ab"));
    EXPECT_TRUE(log.contains("[PackedContent] no atlas pack missing.ab"));
    EXPECT_TRUE(log.contains("atlas bad.spriteatlas is broken"));

    EXPECT_EQ(PackedContent::registerClipSets({"clips.ab"}), 0);
    EXPECT_TRUE(log.contains("clip set broken_clips is broken"));
    std::string why;
    EXPECT_FALSE(AnimClipLibrary::get("broken_clips", &why));
}

} // namespace
} // namespace sl::test
