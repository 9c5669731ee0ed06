/*
 * Runs the content registration calls against the built packs and against small packs written on
 * the spot, then looks at what reached the atlas, clip and font registries. Data flows from a pack
 * file in the folder given to setDataPath, through a register call that returns how many items it
 * accepted, to a lookup by name. The data path must be set, and a test's own pack written, before
 * the register call. Failures show up as a lower count and a log line, so LogCapture has to exist
 * before the calls whose messages are checked.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/content/AtlasLoader.h"
#include "foundation/content/ResManager.h"
#include "foundation/content/ResUtil.h"
#include "foundation/look/PackedContent.h"
#include "platform/anim/AnimClipLibrary.h"
#include "platform/core/AppContext.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/render/FontChain.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/res/PackWriter.h"
#include "testkit/TempDir.h"

namespace sl::test {
namespace {

// Each test starts in a fresh app context: no packs, hooks, atlases or clips.
class PackedContentTest : public ::testing::Test {
protected:
    // C++ destroys members in reverse order, so the folder is removed last, after the context
    // whose data path may point into it.
    TempDir dir;
    AppContext::Scope context; // goes before the folder
};

// What the game draws and animates must come from the packs the build wrote, with no source
// folder to fall back on.
TEST_F(PackedContentTest, TheBuiltPacksCarryEveryAtlasAndClipSetTheGameNames) {
    ResUtil::setDataPath(SUMLACE_DATA_DIR);
    // An exact count: adding or dropping an atlas pack means changing this number together with
    // the name list below.
    EXPECT_EQ(PackedContent::registerAtlases(), 3);
    for (const char* name : {"common_atlas", "board_atlas", "result_atlas"}) {
        auto atlas = AtlasRegistry::get(name);
        ASSERT_TRUE(atlas) << name;
        // An atlas with no sprites would let the loop below pass without checking anything.
        ASSERT_FALSE(atlas->spriteNames().empty()) << name;
        for (const std::string& sprite : atlas->spriteNames()) {
            Sprite s = atlas->getSprite(sprite);
            ASSERT_TRUE(s) << name << "/" << sprite;
            // Finding the sprite only proves that the atlas description lists it; reading the file
            // proves that its bytes were packed too. The check above must stop the test first,
            // since info is dereferenced here.
            EXPECT_TRUE(atlas->readFile(*s.info)) << name << "/" << sprite << " is not in its pack";
        }
    }
    // A lower bound, unlike the atlas count, so further clip sets can be added without touching
    // this test.
    EXPECT_GE(PackedContent::registerClipSets(), 3);
    for (const char* clips : {"popup_standard", "guide_hand", "victory_rabbit"})
        EXPECT_TRUE(AnimClipLibrary::get(clips)) << clips;
}

TEST_F(PackedContentTest, BrokenPacksAndAssetsAreLoggedAndSkipped) {
    ResUtil::setDataPath(dir.path());
    {
        PackWriter w("good_atlas");
        // The description says "dot.svg" while the image is packed as good/dot.svg: sprite files
        // are found relative to the folder of their atlas.json.
        ASSERT_TRUE(w.addAsset("good.spriteatlas", "atlas", "good/atlas.json",
                               R"({"name": "good", "sprites": {"dot": {"file": "dot.svg", "size": [4, 4]}}})"));
        ASSERT_TRUE(w.addAsset("good/dot.svg", "sprite", "good/dot.svg", "<svg/>"));
        // The broken atlas shares a pack with the sound one, to show that one bad asset does not
        // cost the rest of its pack.
        ASSERT_TRUE(w.addAsset("bad.spriteatlas", "atlas", "bad/atlas.json", "{ not json"));
        ASSERT_TRUE(w.write(dir / "good_atlas.ab"));
    }
    {
        PackWriter w("clips");
        ASSERT_TRUE(w.addAsset("broken_clips", "anim", "anim/broken_clips.json", "[1, 2"));
        ASSERT_TRUE(w.write(dir / "clips.ab"));
    }
    // This file exists but cannot be opened as a pack, and it is reported with the same message as
    // one that is not there at all.
    files::writeAtomic(dir / "garbage.ab", "this is not a zip archive");

    LogCapture log;
    // The two unusable packs come first, so the good one is reached only if the loop carries on
    // after a failure. The count is of atlases: 0 + 0 + 1, as good_atlas.ab holds one usable atlas
    // out of two.
    EXPECT_EQ(PackedContent::registerAtlases({"garbage.ab", "missing.ab", "good_atlas.ab"}), 1);
    auto good = AtlasRegistry::get("good");
    ASSERT_TRUE(good);
    EXPECT_TRUE(good->readFile(*good->getSprite("dot").info));
    EXPECT_TRUE(log.contains("[PackedContent] no atlas pack garbage.ab"));
    EXPECT_TRUE(log.contains("[PackedContent] no atlas pack missing.ab"));
    EXPECT_TRUE(log.contains("atlas bad.spriteatlas is broken"));

    // Here the pack itself opens and only the JSON inside is cut short, so the failure is reported
    // for the clip set and not for the pack.
    EXPECT_EQ(PackedContent::registerClipSets({"clips.ab"}), 0);
    EXPECT_TRUE(log.contains("clip set broken_clips is broken"));
    std::string why;
    EXPECT_FALSE(AnimClipLibrary::get("broken_clips", &why));
}

TEST_F(PackedContentTest, TheFontPackGivesBothChainsWithHangulOnItsOwnFace) {
    ResUtil::setDataPath(SUMLACE_DATA_DIR);
    FontRegistry fonts;
    EXPECT_EQ(PackedContent::registerFonts(fonts), 2);
    ASSERT_TRUE(fonts.has(FontRegistry::kMainFont));
    ASSERT_TRUE(fonts.has(FontRegistry::kThinFont));
    FontChain* chain = fonts.chain(FontRegistry::kMainFont);
    ASSERT_TRUE(chain);
    // One character for each script: Latin, Arabic, Thai, Han and Hangul. Each needs some face in
    // the chain that can draw it.
    for (char32_t cp : {U'A', U'\u0628', U'\u0E01', U'\u6570', U'\uAC00'}) EXPECT_TRUE(chain->provides(cp, 32)) << int(cp);
    // Latin comes from the first face even though later faces have it too; Hangul from the one
    // before the last, the minus sign from the math face, last.
    EXPECT_EQ(chain->faceFor(U'A', 32), 0);
    // Counted from the end, so faces can be added in the middle of the chain without breaking
    // this. With six faces, Hangul is expected at 4 and the minus sign at 5.
    EXPECT_EQ(chain->faceFor(U'\uAC00', 32), chain->faceCount() - 2);
    EXPECT_EQ(chain->faceFor(U'\u2212', 32), chain->faceCount() - 1);
}

// Unpacking the whole font pack (the CJK fallback is many megabytes) would cost every start.
TEST_F(PackedContentTest, AFaceIsUnpackedOnlyWhenAGlyphNeedsIt) {
    ResUtil::setDataPath(SUMLACE_DATA_DIR);
    FontRegistry fonts;
    ASSERT_EQ(PackedContent::registerFonts(fonts), 2);
    FontChain* chain = fonts.chain(FontRegistry::kMainFont);
    ASSERT_TRUE(chain);
    // With three faces, Latin, Hangul and math sit at 0, 1 and 2. With only two, the Hangul
    // position would be 0 as well and the checks below would contradict each other.
    ASSERT_GE(chain->faceCount(), 3);
    // Has to run before the first faceFor, because asking for a glyph is what opens a face.
    for (int i = 0; i < chain->faceCount(); ++i) EXPECT_FALSE(chain->isLoaded(i)) << i;
    EXPECT_EQ(chain->faceFor(U'7', 32), 0);
    EXPECT_TRUE(chain->isLoaded(0));
    for (int i = 1; i < chain->faceCount(); ++i) EXPECT_FALSE(chain->isLoaded(i)) << "Latin opened face " << i;
    const int hangul = chain->faceFor(U'\uAC00', 32);
    EXPECT_EQ(hangul, chain->faceCount() - 2);
    // Hangul goes straight to its own face: the faces between stay packed.
    for (int i = 1; i < hangul; ++i) EXPECT_FALSE(chain->isLoaded(i)) << "Hangul opened face " << i;
    // So does the minus sign to the math face.
    EXPECT_EQ(chain->faceFor(U'\u2212', 32), chain->faceCount() - 1);
    // The loop stops short of the Hangul face, which the earlier lookup has already opened.
    for (int i = 1; i < hangul; ++i) EXPECT_FALSE(chain->isLoaded(i)) << "the minus sign opened face " << i;
}

TEST_F(PackedContentTest, AFaceThatProvesUnreadableOnFirstUseIsLoggedAndSkipped) {
    ResUtil::setDataPath(dir.path());
    // A real font is borrowed from the default faces so that one entry in the pack can be read.
    // The result is dereferenced below, hence the assert.
    auto noto = files::readBytes(FontRegistry::defaultFaceFiles()[0]);
    ASSERT_TRUE(noto);
    PackWriter w("font");
    // Three kinds of entry in one chain: packed but not a font, listed but not packed, and good.
    ASSERT_TRUE(w.addAsset("CustomFont.ttf", "font", "fonts/CustomFont.chain.json",
                           R"({"faces": ["fonts/broken.ttf", "fonts/gone.ttf", "fonts/good.ttf"]})"));
    ASSERT_TRUE(w.addAsset("broken.ttf", "ttf", "fonts/broken.ttf", "not a font"));
    ASSERT_TRUE(w.addAsset("good.ttf", "ttf", "fonts/good.ttf", std::string(noto->begin(), noto->end())));
    ASSERT_TRUE(w.write(dir / "font.ab"));
    LogCapture log;
    FontRegistry fonts;
    // One, because only the main chain is in this pack; the thin one is absent.
    ASSERT_EQ(PackedContent::registerFonts(fonts, "font.ab"), 1);
    FontChain* chain = fonts.chain(FontRegistry::kMainFont);
    ASSERT_TRUE(chain);
    // Faces keep their places in the chain even when they cannot be used, so the good one stays at
    // index 2. Nothing has been opened yet, which is why the log is still clean of "unreadable" on
    // the next line.
    EXPECT_EQ(chain->faceCount(), 3);
    EXPECT_FALSE(log.contains("unreadable"));
    // The search for a glyph tries 0 and 1, passes over both and settles on 2. The message about
    // the broken face appears only now.
    EXPECT_EQ(chain->faceFor(U'A', 32), 2);
    EXPECT_TRUE(log.contains("face fonts/broken.ttf unreadable"));
    EXPECT_FALSE(chain->face(0, 32));
    EXPECT_TRUE(chain->face(2, 32));
}

TEST_F(PackedContentTest, AFontChainWithNoReadableFaceIsLoggedAndNotSet) {
    ResUtil::setDataPath(dir.path());
    PackWriter w("font");
    // The only face listed is not in the pack, which is already known at registration, so the
    // chain is refused there and not on first use.
    ASSERT_TRUE(w.addAsset("CustomFont.ttf", "font", "fonts/CustomFont.chain.json", R"({"faces": ["fonts/gone.ttf"]})"));
    // A description that cannot be parsed ends in the same message as one whose faces are all
    // missing.
    ASSERT_TRUE(w.addAsset("CustomFont_Thin.ttf", "font", "fonts/CustomFont_Thin.chain.json", "not json"));
    ASSERT_TRUE(w.write(dir / "font.ab"));
    LogCapture log;
    FontRegistry fonts;
    EXPECT_EQ(PackedContent::registerFonts(fonts, "font.ab"), 0);
    EXPECT_FALSE(fonts.has(FontRegistry::kMainFont));
    EXPECT_TRUE(log.contains("font chain CustomFont.ttf has no readable face"));
    EXPECT_TRUE(log.contains("font chain CustomFont_Thin.ttf has no readable face"));
}

TEST(FontPreferences, FollowTheHangulFaceWhereverItStands) {
    // Without a Hangul face there is nothing to prefer, and the plain order of the chain decides.
    EXPECT_TRUE(FontRegistry::preferencesFor({"a/NotoSans-Regular.ttf", "b/DroidSansFallbackFull.ttf"}).empty());
    // The face is recognised by its file name in different folders, alone or between others.
    for (const auto& files : std::vector<std::vector<std::string>>{
             {"fonts/NanumGothic.ttf"}, {"x/NotoSans-Regular.ttf", "/usr/share/NanumGothic.ttf", "y/Other.ttf"}}) {
        const auto prefs = FontRegistry::preferencesFor(files);
        ASSERT_FALSE(prefs.empty());
        // The single-entry list has the Hangul face at 0, the three-entry list at 1.
        const int hangul = files.size() == 1 ? 0 : 1;
        for (const auto& p : prefs) EXPECT_EQ(p.face, hangul);
        // At least one range must span the whole block of Hangul syllables, U+AC00 to U+D7A3, and
        // not just its first character.
        EXPECT_TRUE(std::any_of(prefs.begin(), prefs.end(), [](const auto& p) { return p.first <= 0xAC00 && 0xD7A3 <= p.last; }));
    }
}

} // namespace
} // namespace sl::test
