// Sprite and text textures that a while of frames did not ask for (a closed screen's, or a
// hidden one's) are let go, and made again if their screen comes back; those asked
// for every frame stay.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "testkit/RenderTestEnv.h"
#include "platform/render/ImageCache.h"
#include "platform/render/TextEngine.h"

using namespace sl;
using namespace sl::test;

TEST(UnusedTextures, SpritesNotAskedForGoAndAreMadeAgainWhenAsked) {
    registerCommonAtlas();
    auto atlas = AtlasRegistry::get("common_atlas");
    ASSERT_TRUE(atlas);
    const Sprite shown = atlas->getSprite("btn_pill"), closed = atlas->getSprite("cell");
    ASSERT_TRUE(shown && closed);
    HeadlessRenderer r(64, 64);
    ImageCache images(r);
    images.texture(shown, 120, 40);
    images.texture(closed, 60, 60);
    ASSERT_EQ(images.rasterCount(), 2u);
    for (int frame = 0; frame < 12; ++frame) {
        images.texture(shown, 120, 40);
        images.endFrame(10);
    }
    EXPECT_EQ(images.size(), 1u) << "the sprite no frame asked for went";
    images.texture(shown, 120, 40);
    EXPECT_EQ(images.rasterCount(), 2u) << "the one shown every frame stayed";
    EXPECT_TRUE(images.texture(closed, 60, 60));
    EXPECT_EQ(images.rasterCount(), 3u) << "made again when its screen came back";
}

TEST(UnusedTextures, TextLinesNotAskedForGo) {
    TextEngine text(sharedFonts());
    HeadlessRenderer r(64, 64);
    TexturePtr title = text.lineTexture(r, "Statistics", "CustomFont", 40, 0, true);
    ASSERT_TRUE(title);
    ASSERT_TRUE(text.lineTexture(r, "Games Won", "CustomFont", 30, 0, false));
    for (int frame = 0; frame < 12; ++frame) {
        EXPECT_EQ(text.lineTexture(r, "Statistics", "CustomFont", 40, 0, true), title);
        text.endFrame(10);
    }
    EXPECT_EQ(text.cachedLines(), 1u);
    EXPECT_TRUE(text.lineTexture(r, "Games Won", "CustomFont", 30, 0, false));
    EXPECT_EQ(text.cachedLines(), 2u);
}
