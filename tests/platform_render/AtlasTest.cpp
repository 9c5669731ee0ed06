/*
 * Checks how atlas documents become sprites and how ImageCache turns sprites into textures on a
 * headless renderer. Bytes come through a ByteSource, usually an in-memory map, so broken input is
 * easy to stage, and LogCapture counts the complaints. Textures are compared by pointer, and the
 * raster count tells a cache hit from a new drawing. The last test sends the atlas in the source
 * tree down the same path.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/render/ImageCache.h"
#include "platform/render/SpriteAtlas.h"
#include "testkit/TempDir.h"

using namespace sl;

namespace {

const char* kSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10" fill="#FF0000"/></svg>)";

// The returned function owns the map, but reads is a plain pointer that must outlive it. The
// counter goes up before the lookup, so misses count as reads too.
ByteSource mapSource(std::map<std::string, std::string> files, int* reads = nullptr) {
    return [files = std::move(files), reads](std::string_view path) -> std::optional<std::vector<uint8_t>> {
        if (reads) ++*reads;
        auto it = files.find(std::string(path));
        if (it == files.end()) return std::nullopt;
        return std::vector<uint8_t>(it->second.begin(), it->second.end());
    };
}

} // namespace

TEST(SpriteAtlas, ReadsSpritesWithSizeBorderAndPivot) {
    auto atlas = SpriteAtlas::load(mapSource({{"ui/atlas.json", R"({"name": "ui", "sprites": {
        "panel": {"file": "panel.svg", "size": [160, 120], "border": [10, 20, 30, 40], "pivot": [0, 1]},
        "dot": {"file": "dot.png", "size": [8, 8]}}})"}}),
                                   "ui");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->name(), "ui");
    Sprite panel = atlas->getSprite("panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel.info->size, Vec2(160, 120));
    EXPECT_EQ(panel.info->border, (Border{10, 20, 30, 40}));
    EXPECT_EQ(panel.info->pivot, Vec2(0, 1));
    EXPECT_TRUE(panel.info->isSvg());
    EXPECT_FALSE(atlas->getSprite("dot").info->isSvg());
    // "dot" names no pivot in the document, so this checks the default, the centre.
    EXPECT_EQ(atlas->getSprite("dot").info->pivot, Vec2(0.5f, 0.5f));
    // An unknown name gives a sprite that tests false, so callers can check the result before they
    // touch info.
    EXPECT_FALSE(atlas->getSprite("nothing"));
}

TEST(SpriteAtlas, RejectsBadDocumentsAndSkipsBadEntries) {
    {
        LogCapture log;
        EXPECT_FALSE(SpriteAtlas::load(mapSource({}), "none"));
        EXPECT_TRUE(log.contains("no atlas.json"));
    }
    {
        LogCapture log;
        EXPECT_FALSE(SpriteAtlas::load(mapSource({{"a/atlas.json", "{not json"}}), "a"));
        EXPECT_TRUE(log.contains("not a JSON object"));
    }
    // One good entry sits among four bad ones: no file, a zero side, a side of 100000 and a
    // negative border. Each bad entry is logged and dropped, and the atlas still loads with the
    // rest.
    LogCapture log;
    auto atlas = SpriteAtlas::load(mapSource({{"a/atlas.json", R"({"name": "a", "sprites": {
        "ok": {"file": "ok.svg", "size": [4, 4]},
        "nofile": {"size": [4, 4]},
        "zero": {"file": "z.svg", "size": [0, 4]},
        "huge": {"file": "h.svg", "size": [100000, 4]},
        "negative": {"file": "n.svg", "size": [4, 4], "border": [-1, 0, 0, 0]}}})"}}),
                                   "a");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->spriteNames(), std::vector<std::string>{"ok"});
    EXPECT_EQ(log.count("bad sprite entry"), 4);
}

TEST(SpriteAtlas, FolderSourceStaysInsideItsRoot) {
    test::TempDir dir;
    files::makeDirs(dir / "atlas");
    files::writeAtomic(dir / "atlas" / "a.svg", kSquare);
    // This file really exists outside the root, so the two refusals below come from the path check
    // and not from a missing file. One path climbs with "..", the other is absolute.
    files::writeAtomic(dir / "secret.txt", "x");
    ByteSource src = folderSource((dir / "atlas").string());
    EXPECT_TRUE(src("a.svg"));
    EXPECT_FALSE(src("../secret.txt"));
    EXPECT_FALSE(src((dir / "secret.txt").string()));
}

TEST(ImageCache, RasterisesSvgAtTheBucketSizeOnceAndReuses) {
    HeadlessRenderer r(32, 32);
    ImageCache cache(r);
    int reads = 0;
    auto atlas = SpriteAtlas::fromJson(Json::parse(R"({"name": "t", "sprites": {"sq": {"file": "sq.svg", "size": [10, 10]}}})"),
                                       mapSource({{"sq.svg", kSquare}}, &reads), "");
    ASSERT_TRUE(atlas);
    Sprite sq = atlas->getSprite("sq");
    TexturePtr a = cache.texture(sq, 41, 20);
    ASSERT_TRUE(a);
    // 41 x 20 of a square sprite: the square that covers it, long side bucketed up to 42.
    EXPECT_EQ(a->width(), 42);
    EXPECT_EQ(a->height(), 42);
    EXPECT_EQ(cache.texture(sq, 42, 30), a); // same bucket: no new raster
    // Two requests in the same bucket cost one read of the source.
    EXPECT_EQ(reads, 1);
    EXPECT_NE(cache.texture(sq, 300, 300), a);
    EXPECT_EQ(cache.rasterCount(), 2u);
    // The effect is part of what identifies a texture: the same sprite at the same size, but
    // greyed, must not return the plain one.
    EXPECT_NE(cache.texture(sq, 41, 20, ImageEffect::grey()), a);
}

TEST(ImageCache, BucketsStepByTwoThenEight) {
    // Sizes round up to an even number as far as 512, so 3 gives 4, and to a multiple of 8 beyond
    // it, so 513 gives 520. Results stay within 2 and 4096, which is why 0 gives 2 and 5000 gives
    // 4096.
    const std::pair<int, int> cases[] = {{0, 2}, {1, 2}, {2, 2}, {3, 4}, {512, 512}, {513, 520}, {5000, 4096}};
    for (auto [in, out] : cases) EXPECT_EQ(ImageCache::bucket(in), out) << in;
}

TEST(ImageCache, MissingOrBrokenSpriteDrawsNothingAndLogsOnce) {
    HeadlessRenderer r(8, 8);
    ImageCache cache(r);
    auto atlas = SpriteAtlas::fromJson(Json::parse(R"({"name": "t", "sprites": {
        "gone": {"file": "gone.svg", "size": [4, 4]}, "junk": {"file": "junk.png", "size": [4, 4]}}})"),
                                       mapSource({{"junk.png", "not a png"}}), "");
    LogCapture log;
    // The two sprites fail differently: "gone" has no bytes at all, while "junk" has bytes that do
    // not decode. Asking three times shows that a failure is remembered, since each may be logged
    // only once.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(cache.texture(atlas->getSprite("gone"), 16, 16));
        EXPECT_FALSE(cache.texture(atlas->getSprite("junk"), 16, 16));
    }
    EXPECT_EQ(log.count("cannot load sprite t/gone"), 1);
    EXPECT_EQ(log.count("cannot load sprite t/junk"), 1);
}

// A 10 MB path took minutes to draw; a sliver of a sprite drawn large scales past any int.
TEST(ImageCache, OversizedSvgIsRefusedAndRastersStayBounded) {
    HeadlessRenderer r(8, 8);
    ImageCache cache(r);
    std::string huge = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><path d=\"M0 0";
    while (huge.size() < (10u << 20)) huge += " L1 1 L2 0";
    huge += "\"/></svg>";
    auto atlas = SpriteAtlas::fromJson(Json::parse(R"({"name": "t", "sprites": {
        "big": {"file": "big.svg", "size": [10, 10]}, "sliver": {"file": "sq.svg", "size": [1e-30, 4096]}}})"),
                                       mapSource({{"big.svg", huge}, {"sq.svg", kSquare}}), "");
    ASSERT_TRUE(atlas);
    LogCapture log;
    EXPECT_FALSE(cache.texture(atlas->getSprite("big"), 16, 16));
    // A second size still adds no message, so the refusal is remembered for the sprite and not for
    // one bucket.
    EXPECT_FALSE(cache.texture(atlas->getSprite("big"), 32, 32));
    // The text grows in steps of 10 bytes to at least 10 << 20 = 10485760 and then gets a short
    // tail, so the logged size starts with 10485 whatever its last digits are.
    EXPECT_EQ(log.count("(big.svg) is 10485"), 1) << log.text();
    EXPECT_EQ(log.count("over the limit of 262144; not drawn"), 1) << log.text();
    // Filling 100 pixels from a width of 1e-30 needs a scale of about 1e32, which times the height
    // of 4096 fits no int. Either no texture or a bounded one is accepted.
    TexturePtr sliver = cache.texture(atlas->getSprite("sliver"), 100, 100);
    if (sliver) EXPECT_LE(std::max(sliver->width(), sliver->height()), 4096);
}

// A gradient that links to itself once crashed the rasteriser; our sprites link to nothing.
TEST(ImageCache, SvgWithLinksIsRefused) {
    HeadlessRenderer r(8, 8);
    ImageCache cache(r);
    const std::string loop =
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><defs><linearGradient id="g" )svg"
        R"svg(xlink:href="#g"><stop offset="2"/></linearGradient></defs><rect width="10" height="10" fill="url(#g)"/></svg>)svg";
    auto atlas = SpriteAtlas::fromJson(Json::parse(R"({"name": "t", "sprites": {
        "loop": {"file": "loop.svg", "size": [10, 10]}, "sq": {"file": "sq.svg", "size": [10, 10]}}})"),
                                       mapSource({{"loop.svg", loop}, {"sq.svg", kSquare}}), "");
    ASSERT_TRUE(atlas);
    LogCapture log;
    EXPECT_FALSE(cache.texture(atlas->getSprite("loop"), 16, 16));
    EXPECT_FALSE(cache.texture(atlas->getSprite("loop"), 16, 16));
    EXPECT_EQ(log.count("(loop.svg) links to other elements; not drawn"), 1) << log.text();
    // A sound sprite from the same atlas and cache still draws, so a refusal affects only the
    // sprite that caused it.
    EXPECT_TRUE(cache.texture(atlas->getSprite("sq"), 16, 16));
}

TEST(ImageCache, EvictsTheLeastRecentlyUsedPastCapacity) {
    HeadlessRenderer r(8, 8);
    // Room for two textures, so the third distinct size below forces an eviction.
    ImageCache cache(r, 2);
    auto atlas = SpriteAtlas::fromJson(Json::parse(R"({"name": "t", "sprites": {"sq": {"file": "sq.svg", "size": [10, 10]}}})"),
                                       mapSource({{"sq.svg", kSquare}}), "");
    Sprite sq = atlas->getSprite("sq");
    TexturePtr a = cache.texture(sq, 16, 16);
    cache.texture(sq, 32, 32);
    EXPECT_EQ(cache.texture(sq, 16, 16), a); // a is fresh again
    cache.texture(sq, 48, 48); // evicts 32
    EXPECT_EQ(cache.size(), 2u);
    // The retained texture is asked for first and must leave the count alone. Only then is size 32
    // requested, because drawing it again pushes out another entry. The count rising by exactly
    // one proves that 32 had been evicted.
    const uint64_t before = cache.rasterCount();
    EXPECT_EQ(cache.texture(sq, 16, 16), a);
    EXPECT_EQ(cache.rasterCount(), before);
    cache.texture(sq, 32, 32);
    EXPECT_EQ(cache.rasterCount(), before + 1);
}

TEST(CommonAtlas, EverySpriteRasterises) {
    auto atlas = SpriteAtlas::load(folderSource(std::string(SUMLACE_SOURCE_DIR) + "/assets/atlas"), "common_atlas");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->name(), "common_atlas");
    // The loader drops bad entries and carries on, so a damaged sprite would simply be absent from
    // spriteNames() and escape the loop below. Naming the sprites here catches that.
    for (const char* name : {"cell", "cell_blank", "tray_tile", "btn_round", "btn_pill", "panel", "icon_back",
                             "icon_settings", "icon_hint", "icon_undo", "circle", "white"})
        EXPECT_TRUE(atlas->has(name)) << name;
    HeadlessRenderer r(8, 8);
    ImageCache cache(r);
    // Starts after the atlas has loaded, so it records only what rasterising logs. The final check
    // wants no message at all, which also catches complaints that still left a texture.
    LogCapture log;
    for (const std::string& name : atlas->spriteNames()) {
        Sprite s = atlas->getSprite(name);
        EXPECT_TRUE(cache.texture(s, static_cast<int>(s.info->size.x), static_cast<int>(s.info->size.y))) << name;
    }
    EXPECT_EQ(log.text(), "");
}
