// Text kept across runs: the next run's lines draw the same pixels and its layouts hold the same
// lines and widths without reading a face; a damaged, cut short or foreign file is ignored with
// one log line and made again; another text, size, outline, weight or font misses.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "testkit/TempDir.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/render/FontChain.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextEngine.h"
#include "platform/render/TextStore.h"

using namespace sl;
using namespace sl::test;
namespace fs = std::filesystem;

namespace {

// Each test plays several runs of the game in one process: a GameRun builds its own fonts, text
// engine and renderer, and the folder handed to its TextStore is all that passes from one run to
// the next. A first run draws or lays out text and flushes, the files are sometimes damaged in
// between, and a later run on the same folder repeats the request. The reads counter then tells
// whether the result came from the folder or from a face, while pixel and layout comparisons tell
// whether it is right. Face bytes are loaded once per path and shared by the runs, which does not
// hide a read, because the counter sits in each run's own loader.
const std::vector<uint8_t>& faceBytes(const char* file) {
    static std::map<std::string, std::vector<uint8_t>> kept;
    auto& b = kept[file];
    if (b.empty()) b = files::readBytes(file).value_or(std::vector<uint8_t>{});
    return b;
}
constexpr const char* kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kSerif = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";

// Aggregate, so the braces in the tests fill text, px, outline and bold in that order, and an
// empty pair of braces means the plain 40 px "Level 12".
struct Line {
    std::string text = "Level 12";
    int px = 40, outline = 0;
    bool bold = false;
};

// One run of the game: its own fonts (one face, read lazily and counted) and text engine.
struct GameRun {
    FontRegistry fonts;
    // Built from fonts, so it has to stay declared after it: members are initialised in
    // declaration order.
    TextEngine text{fonts};
    HeadlessRenderer renderer{400, 120};
    int reads = 0;

    GameRun(const fs::path& folder, const char* file = kSans, std::string stamp = "sans-1") {
        std::vector<FontChain::LazyFace> faces;
        // The loader captures this to count into reads, so a GameRun must stay where it was built;
        // a copy or a move would leave the lambda pointing at the old object.
        faces.push_back({file, [this, file]() -> FontChain::Bytes {
                             ++reads;
                             return std::make_shared<const std::vector<uint8_t>>(faceBytes(file));
                         },
                         std::move(stamp)});
        fonts.setChain(FontRegistry::kMainFont, std::move(faces));
        text.useDiskCache(std::make_shared<TextStore>(folder));
    }
    // Draws the line's texture at its own size in the top left corner over black and returns the
    // whole 400 by 120 picture. An empty result means there was no texture, which is why the first
    // test checks that its reference is not empty before comparing with it.
    std::vector<uint8_t> draw(const Line& l = {}) {
        TexturePtr tex = text.lineTexture(renderer, l.text, FontRegistry::kMainFont, l.px, l.outline, l.bold);
        if (!tex) return {};
        const float w = static_cast<float>(tex->width()), h = static_cast<float>(tex->height());
        const Vertex a{{0, 0}, Color::white(), {0, 0}}, b{{0, h}, Color::white(), {0, 1}},
            d{{w, h}, Color::white(), {1, 1}}, e{{w, 0}, Color::white(), {1, 0}};
        // Two triangles that share the diagonal from top left to bottom right.
        const Vertex quad[6] = {a, b, d, a, d, e};
        renderer.clear(Color::black());
        renderer.drawTriangles(tex.get(), quad, 6);
        return renderer.readPixels().rgba;
    }
    TextLayout wrapped() {
        TextStyle style;
        style.font = FontRegistry::kMainFont;
        style.fontSize = 30;
        style.bold = true;
        return text.layout("Fill every blank so each sum holds across and down", style, 260, 1.5f);
    }
};

// Widths and heights are compared exactly, not within a tolerance, so a layout read back from the
// folder must hold the very same floats. The size check is fatal because the loop indexes both
// lists by the length of the first.
void expectSameLayout(const TextLayout& a, const TextLayout& b) {
    ASSERT_EQ(a.lines.size(), b.lines.size());
    for (size_t i = 0; i < a.lines.size(); ++i) {
        EXPECT_EQ(a.lines[i].text, b.lines[i].text);
        EXPECT_EQ(a.lines[i].width, b.lines[i].width);
    }
    EXPECT_EQ(a.lineHeight, b.lineHeight);
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
}

std::vector<fs::path> filesWith(const fs::path& folder, const std::string& ext) {
    std::vector<fs::path> out;
    std::error_code ec;
    // With the error code overload a folder that cannot be opened gives an empty list instead of
    // an exception.
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.path().extension() == ext) out.push_back(e.path());
    return out;
}

} // namespace

TEST(TextStore, TheNextRunDrawsTheSameLineAndLayoutWithoutReadingAFace) {
    TempDir dir;
    std::vector<uint8_t> drawn, boldOutlined;
    TextLayout laidOut;
    {
        GameRun first(dir.path());
        drawn = first.draw();
        boldOutlined = first.draw({"Level 12", 40, 2, true});
        laidOut = first.wrapped();
        ASSERT_FALSE(drawn.empty());
        ASSERT_GT(laidOut.lines.size(), 1u);
        // The later run finds only what is in the folder, so the flush has to come before it
        // starts.
        first.text.flushDiskCache();
    }
    GameRun next(dir.path());
    EXPECT_EQ(next.draw(), drawn);
    EXPECT_EQ(next.draw({"Level 12", 40, 2, true}), boldOutlined);
    expectSameLayout(next.wrapped(), laidOut);
    // Checked after both draws and the layout, so a single miss among the three would show here.
    EXPECT_EQ(next.reads, 0);
}

TEST(TextStore, AnotherTextSizeOutlineWeightOrFontMisses) {
    TempDir dir;
    {
        GameRun first(dir.path());
        first.draw();
        first.wrapped();
        first.text.flushDiskCache();
    }
    // Each case departs from the stored "Level 12" at 40 px in one respect: the line, the face or
    // just the stamp.
    struct Case {
        const char* name;
        Line line;
        const char* file = kSans;
        const char* stamp = "sans-1";
    } cases[] = {
        {"another text", {"Level 13", 40, 0, false}},
        {"another size", {"Level 12", 41, 0, false}},
        {"an outline", {"Level 12", 40, 1, false}},
        {"bold", {"Level 12", 40, 0, true}},
        {"another face", {}, kSerif, "serif-1"},
        {"the face changed in its pack", {}, kSans, "sans-2"},
    };
    for (const Case& c : cases) {
        GameRun run(dir.path(), c.file, c.stamp);
        // Uses a subfolder that the first run did not write to, so its pixels come from the face
        // and serve as the reference.
        GameRun fresh(fs::path(dir.path()) / "elsewhere", c.file, c.stamp);
        EXPECT_EQ(run.draw(c.line), fresh.draw(c.line)) << c.name;
        // Equal pixels are not enough: with "sans-2" the bytes are still those of kSans, so a
        // wrongly reused line would look the same and only the read count gives it away.
        EXPECT_GT(run.reads, 0) << c.name;
    }
    // A font that cannot be told apart without reading it is never kept.
    {
        GameRun unstamped(dir.path(), kSans, "");
        unstamped.draw();
        unstamped.wrapped();
        unstamped.text.flushDiskCache();
    }
    // Same folder and same requests as the run just flushed, yet the face must be read again.
    GameRun unstamped(dir.path(), kSans, "");
    unstamped.draw();
    unstamped.wrapped();
    EXPECT_GT(unstamped.reads, 0);
}

TEST(TextStore, ADamagedTruncatedOrForeignLayoutFileIsIgnoredWithOneLineAndMadeAgain) {
    struct Case {
        const char* name;
        void (*damage)(const fs::path&);
    } cases[] = {
        {"a flipped byte",
         [](const fs::path& f) {
             auto b = *files::readBytes(f);
             // Flips one bit in the middle and keeps the length, so the size alone cannot reveal
             // the damage.
             b[b.size() / 2] ^= 0x20;
             files::writeAtomic(f, std::string(b.begin(), b.end()));
         }},
        {"cut short",
         [](const fs::path& f) {
             auto b = *files::readBytes(f);
             files::writeAtomic(f, std::string(b.begin(), b.begin() + static_cast<long>(b.size() - 5)));
         }},
        {"not a layout file", [](const fs::path& f) { files::writeAtomic(f, "SLRASTR1 but not really, nope, not at all"); }},
        {"empty", [](const fs::path& f) { files::writeAtomic(f, ""); }},
    };
    for (const Case& c : cases) {
        TempDir dir;
        TextLayout laidOut;
        {
            GameRun first(dir.path());
            laidOut = first.wrapped();
            first.text.flushDiskCache();
        }
        // The first run is gone by now, and a second store on the same folder is made just to
        // learn the path of the file.
        c.damage(TextStore(dir.path()).layoutFile());
        // Starts after the damage and before the damaged run, so the count below covers that run's
        // messages alone.
        LogCapture log;
        {
            GameRun damaged(dir.path());
            expectSameLayout(damaged.wrapped(), laidOut);
            EXPECT_GT(damaged.reads, 0) << c.name;
            EXPECT_EQ(log.count("[TextStore] ignoring"), 1) << c.name << "\n" << log.text();
            // Writes the layout anew; the run after it must then get by with no reads, which
            // proves the file was replaced and not merely skipped.
            damaged.text.flushDiskCache();
        }
        GameRun again(dir.path());
        expectSameLayout(again.wrapped(), laidOut);
        EXPECT_EQ(again.reads, 0) << c.name;
    }
}

TEST(TextStore, ADamagedLineRasterIsDrawnAfreshTheSame) {
    TempDir dir;
    std::vector<uint8_t> drawn;
    {
        GameRun first(dir.path());
        drawn = first.draw();
        first.text.flushDiskCache();
    }
    const auto rasters = filesWith(dir.path(), ".px");
    // One line was drawn, so one raster is expected; this also guards the index below.
    ASSERT_EQ(rasters.size(), 1u);
    auto b = *files::readBytes(rasters[0]);
    // Changes a byte near the end and leaves the length alone. Loading the file regardless would
    // leave reads at zero and fail the check below.
    b[b.size() - 3] ^= 0x11;
    files::writeAtomic(rasters[0], std::string(b.begin(), b.end()));
    LogCapture log;
    GameRun damaged(dir.path());
    EXPECT_EQ(damaged.draw(), drawn);
    EXPECT_GT(damaged.reads, 0);
    EXPECT_EQ(log.count("ignoring"), 1) << log.text();
}
