// Rasters kept across runs: a raster read back is the one made, pixel for pixel, in the next
// run's sprites too; a file that is damaged, cut short or not a raster at all is ignored with
// one log line and made again; other bytes or another size are another raster; the folder
// keeps to its budget.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "testkit/RenderTestEnv.h"
#include "testkit/TempDir.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/render/ImageCache.h"
#include "platform/render/RasterCache.h"

using namespace sl;
using namespace sl::test;
namespace fs = std::filesystem;

namespace {

// Only the fill varies, so equal fills give equal bytes and one changed digit gives other bytes
// under the same shape. The rounded corners leave partly covered edge pixels for the comparisons
// to get right.
std::vector<uint8_t> svg(const std::string& fill) {
    const std::string s = "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='30' viewBox='0 0 40 30'>"
                          "<rect x='2' y='2' width='36' height='26' rx='9' fill='" + fill + "'/>"
                          "<circle cx='20' cy='15' r='7' fill='#ffffff' fill-opacity='0.6'/></svg>";
    return {s.begin(), s.end()};
}

// A null surface counts as different, so a load that found nothing fails the check instead of
// crashing it. Rows are compared one by one because the pitch may hold padding past the `w * 4`
// bytes of picture; the 4 assumes four bytes a pixel.
bool samePixels(SDL_Surface* a, SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<uint8_t*>(a->pixels) + y * a->pitch, static_cast<uint8_t*>(b->pixels) + y * b->pitch,
                        static_cast<size_t>(a->w) * 4) != 0)
            return false;
    return true;
}

// With the error code given, a folder that cannot be opened yields an empty list rather than an
// exception.
std::vector<fs::path> rasterFiles(const fs::path& folder) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.path().extension() == ".px") out.push_back(e.path());
    return out;
}

// A folder that already holds one good raster. `bytes` must stay declared before `key` and
// `fresh`, which are initialised from it in that order. The writing cache is gone when the
// constructor ends, so whatever a test loads later comes from the folder.
struct Stored {
    TempDir dir;
    std::vector<uint8_t> bytes = svg("#3B7BF6");
    std::string key = RasterCache::keyOf(bytes, 80, 60);
    SDL_Surface* fresh = ImageCache::decode(bytes, true, 80, 60);

    Stored() {
        RasterCache cache(dir.path());
        cache.store(key, fresh);
        // The tests open or damage the file right after this, so it has to be on disk by then.
        cache.flush();
    }
    ~Stored() { SDL_FreeSurface(fresh); }
    // Follows the cache's own naming, the key plus ".px"; if that changes, the damage cases would
    // write beside the real file.
    fs::path file() const { return dir / (key + ".px"); }
};

} // namespace

TEST(RasterCache, AStoredRasterComesBackInTheNextRunPixelForPixel) {
    Stored s;
    ASSERT_TRUE(s.fresh);
    RasterCache nextRun(s.dir.path());
    SDL_Surface* back = nextRun.load(s.key);
    EXPECT_TRUE(samePixels(back, s.fresh));
    SDL_FreeSurface(back);
}

TEST(RasterCache, OtherBytesOrAnotherSizeAreAnotherRaster) {
    const auto bytes = svg("#3B7BF6");
    const std::string key = RasterCache::keyOf(bytes, 80, 60);
    // The bytes are built anew here, so the key has to come from their content and not from where
    // they lie.
    EXPECT_EQ(key, RasterCache::keyOf(svg("#3B7BF6"), 80, 60));
    EXPECT_NE(key, RasterCache::keyOf(svg("#3B7BF7"), 80, 60));
    EXPECT_NE(key, RasterCache::keyOf(bytes, 80, 62));
    EXPECT_NE(key, RasterCache::keyOf(bytes, 82, 60));
    Stored s;
    RasterCache cache(s.dir.path());
    // The folder holds these very bytes at 80x60, so this miss is due to the width alone.
    EXPECT_EQ(cache.load(RasterCache::keyOf(bytes, 82, 60)), nullptr);
}

TEST(RasterCache, ADamagedTruncatedOrForeignFileIsIgnoredWithOneLineAndMadeAgain) {
    struct Case {
        const char* name;
        void (*damage)(const fs::path&);
    } cases[] = {
        {"a flipped pixel byte",
         [](const fs::path& f) {
             auto b = *files::readBytes(f);
             // One bit flips and the length stays right, so only a check of the content can
             // notice.
             b[b.size() / 2] ^= 0x40;
             files::writeAtomic(f, std::string(b.begin(), b.end()));
         }},
        {"cut short",
         [](const fs::path& f) {
             auto b = *files::readBytes(f);
             files::writeAtomic(f, std::string(b.begin(), b.begin() + static_cast<long>(b.size() - 7)));
         }},
        {"a header claiming a larger raster",
         [](const fs::path& f) {
             auto b = *files::readBytes(f);
             // The pixel data stays as long as it was, so the size claimed no longer fits the
             // file.
             b[8] = 0xFF;
             b[9] = 0x7F;
             files::writeAtomic(f, std::string(b.begin(), b.end()));
         }},
        {"not a raster", [](const fs::path& f) { files::writeAtomic(f, "PK\x03\x04 something else entirely"); }},
        {"empty", [](const fs::path& f) { files::writeAtomic(f, ""); }},
    };
    for (const Case& c : cases) {
        Stored s;
        c.damage(s.file());
        // Captured only after the damage is done, so the lines counted are those of the cache
        // opened next.
        LogCapture log;
        RasterCache cache(s.dir.path());
        EXPECT_EQ(cache.load(s.key), nullptr) << c.name;
        EXPECT_EQ(log.count("[RasterCache] ignoring"), 1) << c.name << "\n" << log.text();
        EXPECT_EQ(cache.load(s.key), nullptr) << c.name; // gone: no second line
        // The shorter prefix also counts lines other than "ignoring", so the cache may have logged
        // nothing else.
        EXPECT_EQ(log.count("[RasterCache]"), 1) << c.name;
        cache.store(s.key, s.fresh);
        cache.flush();
        // This cache is a temporary that dies with the statement, while the surface is used and
        // freed after it: a loaded raster belongs to the caller.
        SDL_Surface* back = RasterCache(s.dir.path()).load(s.key);
        EXPECT_TRUE(samePixels(back, s.fresh)) << c.name;
        SDL_FreeSurface(back);
    }
}

TEST(RasterCache, TheFolderKeepsToItsBudgetDroppingTheOldest) {
    TempDir dir;
    SDL_Surface* raster = ImageCache::decode(svg("#4CBF7A"), true, 100, 100);
    ASSERT_TRUE(raster);
    // For a 100x100 raster this is 100,000 bytes: two files of 40,000 and a little header fit, a
    // third does not.
    const size_t budget = static_cast<size_t>(raster->w) * raster->h * 4 * 5 / 2; // two and a half rasters
    RasterCache cache(dir.path(), budget);
    std::vector<std::string> keys;
    for (int i = 0; i < 5; ++i) {
        // Gives the colours #000010 to #000014, so five different keys. The same raster goes under
        // each, which keeps the files equal in size.
        keys.push_back(RasterCache::keyOf(svg("#0000" + std::to_string(10 + i)), 100, 100));
        cache.store(keys.back(), raster);
        // The file must exist before its time can be set below. The first is dated ten hours back
        // and the last six, so the order of age is the order of storing.
        cache.flush();
        // Apart in time, as runs are.
        fs::last_write_time(dir / (keys.back() + ".px"), fs::file_time_type::clock::now() - std::chrono::hours(10 - i));
    }
    uintmax_t total = 0;
    for (const auto& f : rasterFiles(dir.path())) total += fs::file_size(f);
    EXPECT_LE(total, budget);
    // The budget check alone would also pass for an empty folder; this one shows that no more was
    // dropped than needed.
    EXPECT_EQ(rasterFiles(dir.path()).size(), 2u);
    SDL_Surface* newest = cache.load(keys.back());
    EXPECT_TRUE(samePixels(newest, raster));
    EXPECT_EQ(cache.load(keys.front()), nullptr);
    SDL_FreeSurface(newest);
    SDL_FreeSurface(raster);
}

// Sprites of the next run are read back rather than rasterised, and draw the same.
TEST(RasterCache, TheNextRunsSpritesAreReadBackAndDrawTheSame) {
    registerCommonAtlas();
    TempDir dir;
    auto atlas = AtlasRegistry::get("common_atlas");
    ASSERT_TRUE(atlas);
    const Sprite sprite = atlas->getSprite("btn_pill");
    ASSERT_TRUE(sprite);
    // Draws the sprite at 300x90 into a quad of the same size, from (10, 10) to (310, 100), as two
    // triangles sharing the diagonal a-d.
    const auto drawn = [&](ImageCache& images, HeadlessRenderer& r) {
        TexturePtr tex = images.texture(sprite, 300, 90);
        const Vertex a{{10, 10}, Color::white(), {0, 0}}, b{{10, 100}, Color::white(), {0, 1}},
            d{{310, 100}, Color::white(), {1, 1}}, e{{310, 10}, Color::white(), {1, 0}};
        const Vertex quad[6] = {a, b, d, a, d, e};
        r.clear(Color::black());
        r.drawTriangles(tex.get(), quad, 6);
        return r.readPixels();
    };
    HeadlessRenderer first(320, 120), second(320, 120);
    ImageCache firstRun(first), secondRun(second);
    firstRun.useRasterCache(std::make_shared<RasterCache>(dir.path()));
    // Opened before the first run has written anything, so the raster must be found when it is
    // asked for, not from a list made at opening.
    secondRun.useRasterCache(std::make_shared<RasterCache>(dir.path()));
    const PixelBuffer made = drawn(firstRun, first);
    EXPECT_EQ(firstRun.rasterCount(), 1u);
    firstRun.flushRasterCache();
    const PixelBuffer readBack = drawn(secondRun, second);
    // Without this the pixels could match simply because the sprite was rasterised a second time.
    EXPECT_EQ(secondRun.rasterCount(), 0u);
    EXPECT_EQ(made.rgba, readBack.rgba);
}
