// Text through the font chain: every script of the chain draws real glyphs, layout wraps and
// aligns, and the ui layer's measure hook gives real sizes.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include "testkit/RenderTestEnv.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Utf.h"
#include "platform/render/Painter.h"
#include "platform/text/ArabicShaper.h"

using namespace sl;
using namespace sl::test;

namespace {

TextStyle style(int size, const std::string& font = "CustomFont") {
    TextStyle s;
    s.font = font;
    s.fontSize = size;
    return s;
}

// Ink pixels (alpha above half) of a rendered line.
int ink(SDL_Surface* s) {
    if (!s) return 0;
    int n = 0;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) n += row[x * 4 + 3] > 128;
    }
    SDL_UnlockSurface(s);
    return n;
}

std::vector<uint8_t> alphaOf(SDL_Surface* s) {
    std::vector<uint8_t> a;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) a.push_back(static_cast<const uint8_t*>(s->pixels)[y * s->pitch + x * 4 + 3]);
    SDL_UnlockSurface(s);
    return a;
}

} // namespace

TEST(FontChain, EveryScriptIsProvidedByTheExpectedFace) {
    TextEngine& te = sharedText();
    FontChain* chain = te.fonts().chain("CustomFont");
    ASSERT_TRUE(chain);
    ASSERT_GE(chain->faceCount(), 4);
    struct Case {
        const char* script;
        const char* sample;
        int face;
    } cases[] = {
        {"Latin", "Sumlace", 0},       {"Greek", "Ωμέγα", 0},     {"Cyrillic", "Привет", 0},
        {"Arabic (shaped forms)", "ﺎﺒﺣﺮﻣ", 1}, {"Thai", "สวัสดี", 2}, {"Chinese", "数字游戏", 3},
        {"Japanese", "すうじ", 3},
    };
    for (const Case& c : cases) {
        for (char32_t cp : utf::toUtf32(c.sample))
            EXPECT_EQ(chain->faceFor(cp, 32), c.face) << c.script << " U+" << std::hex << static_cast<uint32_t>(cp);
        const auto runs = te.runs(*chain, c.sample, 32);
        ASSERT_EQ(runs.size(), 1u) << c.script;
        EXPECT_EQ(runs[0].face, c.face) << c.script;
    }
}

// The CJK fallback face has a few Hangul syllables (가 among them); Korean must still come from
// the Hangul face alone, or one word would mix two designs.
TEST(FontChain, KoreanComesFromTheHangulFaceOnly) {
    TextEngine& te = sharedText();
    FontChain* chain = te.fonts().chain("CustomFont");
    ASSERT_TRUE(chain);
    ASSERT_EQ(chain->faceCount(), 6) << "an installed font is missing";
    // The minus sign comes from the math face, last; the text faces have none.
    EXPECT_EQ(chain->faceFor(U'\u2212', 32), 5);
    for (char32_t cp : utf::toUtf32("가나다 한국어 숫자 ㄱ"))
        if (cp != U' ') {
            EXPECT_EQ(chain->faceFor(cp, 32), 4) << "U+" << std::hex << static_cast<uint32_t>(cp);
        }
    // The CJK face keeps Chinese even though the Hangul face has many Han characters.
    EXPECT_EQ(chain->faceFor(U'中', 32), 3);
    // A word that starts with a syllable the CJK face has, after Chinese, is still one Hangul run.
    const auto runs = te.runs(*chain, "关卡 가나다", 32);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].face, 3);
    EXPECT_EQ(runs[1].text, "가나다");
    EXPECT_EQ(runs[1].face, 4);
}

TEST(FontChain, PreferencesFollowTheirFaceWhenAnEarlierOneIsUnreadable) {
    sharedText(); // the font library is started by the registry
    auto noto = files::readBytes(FontRegistry::defaultFaceFiles()[0]);
    auto nanum = files::readBytes(FontRegistry::defaultFaceFiles()[4]);
    ASSERT_TRUE(noto && nanum);
    LogCapture log;
    FontChain chain("Test", {std::vector<uint8_t>{1, 2, 3}, *noto, *nanum}, {{2, 0xAC00, 0xD7AF}, {0, 0x41, 0x5A}});
    ASSERT_EQ(chain.faceCount(), 2);
    EXPECT_EQ(chain.faceFor(U'한', 32), 1);
    EXPECT_TRUE(chain.hasPreference(U'한'));
    // The preference of the unreadable face is dropped, not moved to another face.
    EXPECT_FALSE(chain.hasPreference(U'A'));
    EXPECT_EQ(chain.faceFor(U'A', 32), 0);
}

TEST(FontChain, EachScriptDrawsGlyphsNotBoxes) {
    TextEngine& te = sharedText();
    FontChain* chain = te.fonts().chain("CustomFont");
    ASSERT_TRUE(chain);
    // What a missing glyph looks like: a private-use character no face has.
    const std::string missing = utf::fromCodepoint(0xE123);
    ASSERT_EQ(chain->faceFor(0xE123, 32), -1);
    for (const char* sample : {"A", "Ω", "Ж", "ﺏ", "ส", "字", "す", "한"}) {
        SDL_Surface* glyph = te.renderLine(sample, "CustomFont", 48, 0, false);
        SDL_Surface* box = te.renderLine(missing, "CustomFont", 48, 0, false);
        ASSERT_TRUE(glyph) << sample;
        EXPECT_GT(ink(glyph), 20) << sample;
        // Different ink from the fallback box, even when the box is drawn by the same face.
        const int face = chain->faceFor(utf::toUtf32(sample)[0], 48);
        TTF_Font* f = chain->face(face, 48);
        SDL_Surface* notdef = TTF_RenderUTF8_Blended(f, missing.c_str(), {255, 255, 255, 255});
        if (notdef && glyph->w == notdef->w && glyph->h == notdef->h) {
            EXPECT_NE(alphaOf(glyph), alphaOf(notdef)) << sample;
        }
        SDL_FreeSurface(notdef);
        SDL_FreeSurface(glyph);
        SDL_FreeSurface(box);
    }
}

TEST(FontChain, MixedLineSplitsIntoRunsByFace) {
    TextEngine& te = sharedText();
    FontChain* chain = te.fonts().chain("CustomFont");
    const auto runs = te.runs(*chain, "Level 12 关卡 ﺏ", 32);
    // Spaces and digits stay with the face of the run they are in.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "Level 12 ");
    EXPECT_EQ(runs[0].face, 0);
    EXPECT_EQ(runs[1].text, "关卡 ");
    EXPECT_EQ(runs[1].face, 3);
    EXPECT_EQ(runs[2].face, 1);
}

TEST(FontRegistry, UnknownFontFallsBackToTheMainChainAndBadBytesAreSkipped) {
    TextEngine& te = sharedText();
    EXPECT_EQ(te.fonts().chain("NoSuchFont"), te.fonts().chain("CustomFont"));
    EXPECT_TRUE(te.fonts().chain("CustomFont_Thin"));
    FontRegistry reg;
    LogCapture log;
    reg.setChain("Broken", {std::vector<uint8_t>{1, 2, 3, 4}});
    EXPECT_TRUE(log.contains("unreadable"));
    EXPECT_FALSE(reg.chain("Broken")); // nothing usable, and no main chain here either
}

TEST(TextLayout, WrapsAtTheWidthAndKeepsExplicitBreaks) {
    TextEngine& te = sharedText();
    const TextStyle s = style(30);
    const std::string text = "Fill every blank so that each equation holds";
    const float full = te.lineWidth(text, s, 30);
    const TextLayout one = te.layout(text, s, 0);
    ASSERT_EQ(one.lines.size(), 1u);
    EXPECT_FLOAT_EQ(one.width, full);
    const TextLayout wrapped = te.layout(text, s, full / 2.5f);
    EXPECT_GE(wrapped.lines.size(), 3u);
    std::string joined;
    for (const auto& l : wrapped.lines) {
        EXPECT_LE(l.width, full / 2.5f + 0.01f) << l.text;
        EXPECT_NE(l.text.back(), ' ');
        joined += (joined.empty() ? "" : " ") + l.text;
    }
    EXPECT_EQ(joined, text);
    EXPECT_FLOAT_EQ(wrapped.height, wrapped.lineHeight * wrapped.lines.size());
    EXPECT_EQ(te.layout("a\nb\n\nc", s, 0).lines.size(), 4u);
}

TEST(TextLayout, BreaksScriptsWithoutSpacesAndOverlongWords) {
    TextEngine& te = sharedText();
    const TextStyle s = style(30);
    const TextLayout cjk = te.layout("每日挑战每日挑战每日挑战", s, 100);
    EXPECT_GE(cjk.lines.size(), 3u);
    for (const auto& l : cjk.lines) EXPECT_LE(l.width, 100.01f);
    const TextLayout word = te.layout("Supercalifragilistic", s, 80);
    EXPECT_GE(word.lines.size(), 2u);
    for (const auto& l : word.lines) EXPECT_LE(l.width, 80.01f);
}

// A right-to-left paragraph comes shaped into visual order; wrapped, its top line holds the words
// read first (the paragraph's right end) and fills up before the next; a left-to-right paragraph
// that ends on an Arabic word keeps filling from its left.
TEST(TextLayout, ARightToLeftParagraphWrapsFromItsRightEnd) {
    TextEngine& te = sharedText();
    const TextStyle s = style(30);
    struct Case {
        const char* name;
        std::string visual;
        bool rightToLeft;
    } cases[] = {
        {"Arabic with a number", text::arabicShape("كل معادلة صحيحة تمنحك 10 نقاط. الإرسال الخاطئ يكلّفك روحًا."), true},
        {"Arabic", text::arabicShape("اجتز أكبر عدد ممكن من المراحل بثلاث أرواح"), true},
        {"English ending in Arabic", text::arabicShape("Sumlace is written in Arabic as سملاس"), false},
    };
    for (const Case& c : cases) {
        const float full = te.lineWidth(c.visual, s, 30);
        for (float width : {full / 1.6f, full / 2.5f}) {
            const TextLayout l = te.layout(c.visual, s, width);
            ASSERT_GE(l.lines.size(), 2u) << c.name;
            std::string joined;
            for (size_t i = 0; i < l.lines.size(); ++i) {
                const std::string& part = c.rightToLeft ? l.lines[l.lines.size() - 1 - i].text : l.lines[i].text;
                joined += (joined.empty() ? "" : " ") + part;
            }
            EXPECT_EQ(joined, c.visual) << c.name << " at " << width;
            // The first line read is full: the next word read would not fit on it.
            const std::string& top = l.lines[0].text;
            const std::string next = c.rightToLeft ? l.lines[1].text.substr(l.lines[1].text.rfind(' ') + 1) + " " + top
                                                   : top + " " + l.lines[1].text.substr(0, l.lines[1].text.find(' '));
            EXPECT_GT(te.lineWidth(next, s, 30), width) << c.name << " at " << width;
        }
    }
}

// A Japanese line never starts with a comma, full stop, closing bracket or small kana.
TEST(TextLayout, ClosingPunctuationStaysWithTheCharacterBeforeIt) {
    TextEngine& te = sharedText();
    const TextStyle s = style(30);
    const std::string text = "「同意する」をタップすると、利用規約とプライバシーポリシーに同意したことになります。";
    for (float width = 90; width <= 400; width += 7) {
        const TextLayout l = te.layout(text, s, width);
        std::string joined;
        for (size_t i = 0; i < l.lines.size(); ++i) {
            const std::u32string cps = utf::toUtf32(l.lines[i].text);
            ASSERT_FALSE(cps.empty());
            if (i > 0) {
                for (char32_t c : {U'、', U'。', U'」', U'ー', U'ッ'}) EXPECT_NE(cps.front(), c) << width << ": " << l.lines[i].text;
            }
            joined += l.lines[i].text;
        }
        EXPECT_EQ(joined, text) << width;
    }
}

TEST(TextLayout, ThaiBreaksBetweenClustersNeverBeforeAMark) {
    TextEngine& te = sharedText();
    const TextStyle s = style(30);
    // No spaces: the whole sentence is one word and must break between characters.
    const std::string text = "เติมตัวเลขจากถาดลงในช่องว่างให้ครบทุกช่อง";
    for (float width : {60.f, 90.f, 140.f}) {
        const TextLayout l = te.layout(text, s, width);
        ASSERT_GE(l.lines.size(), 2u) << width;
        std::string joined;
        for (const auto& line : l.lines) {
            const std::u32string cps = utf::toUtf32(line.text);
            ASSERT_FALSE(cps.empty());
            const char32_t first = cps.front(), last = cps.back();
            EXPECT_FALSE(first == 0x0E31 || (first >= 0x0E34 && first <= 0x0E3A) || (first >= 0x0E47 && first <= 0x0E4E))
                << width << ": line starts with a mark: " << line.text;
            EXPECT_FALSE(last >= 0x0E40 && last <= 0x0E44) << width << ": leading vowel left behind: " << line.text;
            joined += line.text;
        }
        EXPECT_EQ(joined, text) << width;
    }
}

TEST(TextLayout, EmptyTextHasNoSize) {
    const TextLayout l = sharedText().layout("", style(30), 100);
    EXPECT_TRUE(l.lines.empty());
    EXPECT_EQ(l.width, 0);
    EXPECT_EQ(l.height, 0);
}

TEST(TextMeasureHook, GivesTextRealSizesAndBestFit) {
    TextEngine& te = sharedText();
    te.installMeasureHook();
    const TextStyle s = style(40);
    const Vec2 wide = Text::measure("WWWW", s);
    const Vec2 thin = Text::measure("iiii", s);
    EXPECT_GT(wide.x, thin.x * 2); // a per-character estimate could not tell these apart
    EXPECT_FLOAT_EQ(wide.x, te.lineWidth("WWWW", s, 40));
    const Vec2 twoLines = Text::measure("one two one two", s, te.lineWidth("one two", s, 40) + 1);
    EXPECT_NEAR(twoLines.y, 2 * te.layout("x", s, 0).lineHeight, 0.01f);
    TextEngine::uninstallMeasureHook();
    EXPECT_EQ(Text::measure("WWWW", s), Text::crudeMeasure("WWWW", s, 0));
}

TEST(TextCache, LinesAreRasterisedOncePerContentFontSizeAndOutline) {
    TextEngine& te = sharedText();
    HeadlessRenderer r(16, 16);
    te.clearCache();
    TexturePtr a = te.lineTexture(r, "Score", "CustomFont", 30, 0, false);
    ASSERT_TRUE(a);
    EXPECT_EQ(te.lineTexture(r, "Score", "CustomFont", 30, 0, false), a);
    EXPECT_NE(te.lineTexture(r, "Score", "CustomFont", 31, 0, false), a);
    TexturePtr outlined = te.lineTexture(r, "Score", "CustomFont", 30, 2, false);
    ASSERT_TRUE(outlined);
    EXPECT_EQ(outlined->width(), a->width() + 4);
    EXPECT_EQ(te.cachedLines(), 3u);
    // Another renderer gets its own texture, never one of a different renderer.
    HeadlessRenderer other(16, 16);
    EXPECT_NE(te.lineTexture(other, "Score", "CustomFont", 30, 0, false), a);
    te.clearCache();
}

TEST(TextCache, ARendererInTheSameSpotAsADeadOneGetsFreshTextures) {
    TextEngine& te = sharedText();
    te.clearCache();
    alignas(HeadlessRenderer) unsigned char storage[sizeof(HeadlessRenderer)];
    auto* first = new (storage) HeadlessRenderer(16, 16);
    std::weak_ptr<Texture> old = te.lineTexture(*first, "Again", "CustomFont", 30, 0, false);
    first->~HeadlessRenderer();
    auto* second = new (storage) HeadlessRenderer(16, 16);
    TexturePtr fresh = te.lineTexture(*second, "Again", "CustomFont", 30, 0, false);
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(fresh->valid());
    te.clearCache();
    fresh.reset();
    second->~HeadlessRenderer();
}
