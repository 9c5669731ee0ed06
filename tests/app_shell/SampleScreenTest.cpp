// The sample screen rendered headless at phone size with the real packs, fonts and atlases,
// checked by pixel probes; and the same screen in the languages whose scripts need the most of
// the font chain. The PNGs stay in the build folder (screenshots/) for people to look at.
#include <gtest/gtest.h>

#include <cmath>

#include "ShellEnv.h"
#include "foundation/core/LocalStorage.h"
#include "foundation/text/LocaleManager.h"
#include "testkit/GameHarness.h"
#include "app/shell/AppLanguage.h"
#include "foundation/core/LocalStorage.h"
#include "foundation/text/LocaleText.h"
#include "platform/core/Json.h"
#include "platform/core/Files.h"
#include "platform/core/Utf.h"
#include "platform/render/Painter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace sl;
using namespace sl::test;

namespace {

constexpr Color kBackground = Color::hex(0xF3F5FA);
constexpr Color kAccent = Color::hex(0x3B7BF6);

bool near(Color a, Color b, float tol) {
    return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol;
}

// A node's rect in canvas units (world units are canvas units / 100).
Rect canvasBox(const Node& n) {
    const auto c = n.worldCorners();
    return {c[0].x * 100, c[0].y * 100, (c[2].x - c[0].x) * 100, (c[2].y - c[0].y) * 100};
}

// Pixels in a canvas-unit box that differ clearly from `base`.
int inkIn(const PixelBuffer& px, const CanvasView& v, Rect box, Color base) {
    const Vec2 a = v.toPixel({box.x, box.yMax()}), b = v.toPixel({box.xMax(), box.y});
    int n = 0;
    for (int y = std::max(0, static_cast<int>(a.y)); y < std::min(px.height, static_cast<int>(b.y)); ++y)
        for (int x = std::max(0, static_cast<int>(a.x)); x < std::min(px.width, static_cast<int>(b.x)); ++x)
            if (!near(px.at(x, y), base, 40 / 255.f)) ++n;
    return n;
}

::testing::AssertionResult colorAt(const PixelBuffer& px, const CanvasView& v, Vec2 canvas, Color want,
                                   float tol = 8 / 255.f) {
    const Vec2 p = v.toPixel(canvas);
    const Color got = px.at(static_cast<int>(p.x), static_cast<int>(p.y));
    if (near(got, want, tol)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "at canvas (" << canvas.x << "," << canvas.y << ") got " << got.r * 255
                                         << "," << got.g * 255 << "," << got.b * 255;
}

// Characters of `text` that no face of the chain has (spaces and line breaks aside).
std::u32string missingGlyphs(const Text& t) {
    FontChain* chain = sharedText().fonts().chain(t.font());
    std::u32string missing;
    for (char32_t cp : utf::toUtf32(t.text()))
        if (cp != U' ' && cp != U'\n' && (!chain || chain->faceFor(cp, 32) < 0)) missing += cp;
    return missing;
}

// The size the label's text takes at the size it is drawn at.
Vec2 drawnSize(const Text& t) {
    TextStyle s = t.style();
    s.fontSize = t.resolvedFontSize();
    return sharedText().measure(t.text(), s, t.wrapping() ? t.node()->size().x : 0.f);
}

std::string tableValue(const std::string& code, const std::string& key) {
    const auto text = files::readText(std::string(SUMLACE_SOURCE_DIR) + "/assets/text/locale_" + code + ".json");
    const auto doc = text ? json::parse(*text) : std::nullopt;
    if (!doc) return "";
    for (const auto& row : *doc)
        if (json::getString(row, "key") == key) return json::getString(row, "value");
    return "";
}

class SampleScreen : public ::testing::Test {
protected:
    void SetUp() override { h.loadPacks(); }
    GameHarness h;
};

} // namespace

TEST_F(SampleScreen, PhoneShotShowsBackgroundBoardTextAndButton) {
    ASSERT_TRUE(app::useLanguage("en"));
    SampleShot shot(1080, 1920);
    shot.frame();
    ASSERT_TRUE(shot.renderer.savePng(screenshotDir() + "/sample_1080x1920.png"));
    const PixelBuffer px = shot.renderer.readPixels();
    ASSERT_EQ(px.width, 1080);
    ASSERT_EQ(px.height, 1920);
    const CanvasView v = CanvasView::forPixels(1080, 1920);

    EXPECT_TRUE(near(px.at(3, 3), kBackground, 4 / 255.f));
    EXPECT_TRUE(near(px.at(1076, 1916), kBackground, 4 / 255.f));
    // Sprites: a cell is white away from its number, the blank cell is the blank blue, the
    // check button is accent beside its label.
    Node* board = shot.canvas->find("Board");
    ASSERT_TRUE(board);
    const Rect cell = canvasBox(*board->find("Cell0_0"));
    EXPECT_TRUE(colorAt(px, v, {cell.x + 14, cell.yMax() - 14}, Color::white()));
    EXPECT_TRUE(colorAt(px, v, canvasBox(*board->find("Cell2_2")).center(), Color::hex(0xDCE7FF), 20 / 255.f));
    const Rect button = canvasBox(*shot.canvas->find("CheckButton"));
    EXPECT_TRUE(colorAt(px, v, {button.x + 40, button.center().y}, kAccent));
    // Text is where it belongs: the cell's number, the title, the rule, the button label.
    EXPECT_GT(inkIn(px, v, {cell.center().x - 25, cell.center().y - 25, 50, 50}, Color::white()), 150);
    EXPECT_EQ(shot.canvas->find("Title")->getComponent<Text>()->text(), "How to Play");
    EXPECT_GT(inkIn(px, v, canvasBox(*shot.canvas->find("Title")), kBackground), 400);
    EXPECT_GT(inkIn(px, v, canvasBox(*shot.canvas->find("Rule")), kBackground), 400);
    EXPECT_GT(inkIn(px, v, canvasBox(*shot.canvas->find("CheckButton/Label")), kAccent), 150);
    // The line of scripts has ink in each of its parts, its left and right ends included.
    const Rect line = canvasBox(*shot.canvas->find("Greeting"));
    for (int part = 0; part < 4; ++part)
        EXPECT_GT(inkIn(px, v, {line.x + 30 + part * 215.f, line.y, 215, line.height}, kBackground), 100) << part;
    for (const Text* t : shot.canvas->getComponentsInChildren<Text>())
        EXPECT_TRUE(missingGlyphs(*t).empty()) << t->node()->name() << ": " << t->text();
}

// Each language's screenshot: the labels show that language's texts, every character has a face,
// and every text fits its box, with ink inside the box and none in a band beside it.
TEST_F(SampleScreen, LanguagesDrawEveryGlyphInsideTheirBoxes) {
    const char* labels[] = {"Title", "Rule", "CheckButton/Label"};
    const char* keys[] = {"howtoplay_title", "howtoplay_desc1", "common_ok"};
    for (const char* code : {"ar", "th", "jp", "kr", "zht"}) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(app::useLanguage(code));
        SampleShot shot(1080, 1920);
        shot.frame();
        const std::string png = screenshotDir() + "/lang_" + code + ".png";
        ASSERT_TRUE(shot.renderer.savePng(png));
        const PixelBuffer px = shot.renderer.readPixels();
        const CanvasView v = CanvasView::forPixels(1080, 1920);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(labels[i]);
            Node* n = shot.canvas->find(labels[i]);
            ASSERT_TRUE(n);
            const Text& t = *n->getComponent<Text>();
            EXPECT_EQ(t.text(), LocaleManager::L(keys[i]));
            if (std::string(code) != "ar") {
                EXPECT_EQ(t.text(), tableValue(code, keys[i]));
            }
            EXPECT_TRUE(missingGlyphs(t).empty()) << utf::fromUtf32(missingGlyphs(t));
            const Rect box = canvasBox(*n);
            const Vec2 size = drawnSize(t);
            EXPECT_LE(size.x, box.width + 0.5f) << t.text();
            EXPECT_LE(size.y, box.height + 0.5f) << t.text();
            const bool onButton = i == 2;
            const Color base = onButton ? kAccent : kBackground;
            EXPECT_GT(inkIn(px, v, box, base), onButton ? 100 : 300);
            // Beside the box: within the pill's straight middle for the button label; short of
            // the round buttons for the title.
            const float band = onButton ? 20 : (i == 0 ? 50 : 25);
            const float y = onButton ? box.center().y - 15 : box.y, h = onButton ? 30 : box.height;
            EXPECT_EQ(inkIn(px, v, {box.x - band, y, band, h}, base), 0);
            EXPECT_EQ(inkIn(px, v, {box.xMax(), y, band, h}, base), 0);
        }
    }
}

// The shaping step turns the table's Arabic into joined forms in visual order, so the title's
// rightmost letter is a form of its first letter in reading order.
TEST_F(SampleScreen, ArabicReadsRightToLeft) {
    ASSERT_TRUE(app::useLanguage("ar"));
    SampleShot shot(1080, 1920);
    shot.frame();
    const std::u32string logical = utf::toUtf32(tableValue("ar", "howtoplay_title"));
    const std::u32string shown = utf::toUtf32(shot.canvas->find("Title")->getComponent<Text>()->text());
    ASSERT_FALSE(logical.empty());
    ASSERT_EQ(shown.size(), logical.size()); // no lam-alef in this title
    auto presentation = [](char32_t c) { return c >= 0xFE70 && c <= 0xFEFF; };
    for (char32_t c : shown) EXPECT_TRUE(c == U' ' || presentation(c)) << std::hex << static_cast<uint32_t>(c);
    // The forms of one letter: shaped alone (isolated), before a joining letter (initial) and
    // after one (final).
    auto formsOf = [](char32_t letter) {
        const std::string l = utf::fromCodepoint(letter), beh = utf::fromCodepoint(0x0628);
        const std::u32string alone = utf::toUtf32(LocaleManager::arabicFix(l));
        const std::u32string before = utf::toUtf32(LocaleManager::arabicFix(l + beh));
        const std::u32string after = utf::toUtf32(LocaleManager::arabicFix(beh + l));
        return std::u32string{alone.front(), before.back(), after.front()};
    };
    EXPECT_NE(formsOf(logical.front()).find(shown.back()), std::u32string::npos);
    EXPECT_NE(formsOf(logical.back()).find(shown.front()), std::u32string::npos);
    // The words swap places: the first word read is drawn on the right.
    const size_t logicalSpace = logical.find(U' '), shownSpace = shown.find(U' ');
    ASSERT_NE(logicalSpace, std::u32string::npos);
    EXPECT_EQ(shown.size() - shownSpace - 1, logicalSpace);
}

TEST_F(SampleScreen, LanguageChangeRelabelsTheLiveScreenAndStoresNothing) {
    ASSERT_TRUE(app::useLanguage("en"));
    SampleShot shot(540, 960);
    shot.frame();
    Text* title = shot.canvas->find("Title")->getComponent<Text>();
    EXPECT_EQ(title->text(), "How to Play");
    ASSERT_TRUE(app::useLanguage("kr"));
    EXPECT_EQ(title->text(), tableValue("kr", "howtoplay_title"));
    EXPECT_FALSE(LocalStorage::HasKey(LocaleManager::STORAGE_KEY));
    EXPECT_FALSE(app::useLanguage("xx"));
    EXPECT_EQ(title->text(), tableValue("kr", "howtoplay_title"));
}

TEST_F(SampleScreen, CheckButtonSwapsItsLabelKey) {
    ASSERT_TRUE(app::useLanguage("jp"));
    SampleShot shot(1080, 1920);
    shot.frame();
    Node* check = shot.canvas->find("CheckButton");
    Text* label = check->find("Label")->getComponent<Text>();
    EXPECT_EQ(label->text(), tableValue("jp", "common_ok"));
    check->getComponent<Button>()->onClick().invoke();
    EXPECT_EQ(label->text(), tableValue("jp", "common_new_game"));
    shot.frame();
    EXPECT_LE(drawnSize(*label).x, label->node()->size().x + 0.5f);
}
