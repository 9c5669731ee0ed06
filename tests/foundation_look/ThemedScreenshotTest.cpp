/*
 * Draws a small themed screen without a window, in the dark theme and then in the light one, and
 * compares single pixels with the expected colours. A theme change recolours the nodes, a frame is
 * run, SceneDrawer paints the scene into the renderer, and the pixels are read back after each
 * draw. Both pictures are also saved as PNG files under the build folder.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/core/EventManager.h"
#include "foundation/look/ThemeComponents.h"
#include "foundation/look/ThemeManager.h"
#include "platform/render/FontChain.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneDrawer.h"
#include "platform/render/TextEngine.h"
#include "platform/store/SettingsStore.h"
#include "testkit/EngineHarness.h"

namespace sl {
namespace {

// A small board screen whose every colour comes from the theme components.
struct ThemedSample {
    // These point at nodes that belong to the scene, so the sample must not be used after its
    // harness is gone.
    Node* backdrop = nullptr;
    Node* cell = nullptr;
    Node* blank = nullptr;

    static Node* box(Node* parent, const char* name, Vec2 pos, Vec2 size, Color light, Color dark) {
        Node* n = Node::create(name, parent);
        n->setAnchoredPosition(pos);
        n->setSizeDelta(size);
        // The light colour is also set on the image itself, because a themed image that starts in
        // the light theme keeps its layout colour.
        n->addComponent<Image>()->setColor(light);
        auto* t = n->addComponent<ThemeColorImage>();
        t->lightModeColor = light;
        t->darkModeColor = dark;
        return n;
    }
    static void label(Node* parent, const std::string& s, Color light, Color dark) {
        Node* n = Node::create("Label", parent);
        // Anchors at opposite corners with no extra size make the label fill its parent.
        n->setAnchors(Vec2(0, 0), Vec2(1, 1));
        n->setSizeDelta(Vec2(0, 0));
        auto* text = n->addComponent<Text>();
        text->setText(s);
        text->setFontSize(64);
        text->setColor(light);
        auto* t = n->addComponent<ThemeText>();
        t->lightModeColor = light;
        t->darkModeColor = dark;
    }

    explicit ThemedSample(Node* canvas) {
        backdrop = Node::create("Backdrop", canvas);
        backdrop->setAnchors(Vec2(0, 0), Vec2(1, 1));
        backdrop->setSizeDelta(Vec2(0, 0));
        backdrop->addComponent<Image>()->setColor(Color::hex(0xF3F5FA));
        auto* bt = backdrop->addComponent<ThemeColorImage>();
        bt->lightModeColor = Color::hex(0xF3F5FA);
        bt->darkModeColor = Color::hex(0x171A21);
        // 3 + ? = 8 across, with the tray's number below.
        const char* row[] = {"3", "+", "", "=", "8"};
        for (int i = 0; i < 5; ++i) {
            // Centres run from -320 to 320 in steps of 160, which leaves 20 units between boxes
            // 140 wide.
            const Vec2 pos(-320.f + 160.f * i, 200);
            const bool isBlank = row[i][0] == '\0';
            const bool isOp = row[i][0] == '+' || row[i][0] == '=';
            Node* c = box(canvas, isBlank ? "Blank" : "Cell", pos, Vec2(140, 140),
                          isBlank ? Color::hex(0xDCE7FF) : Color::white(),
                          isBlank ? Color::hex(0x2F3B57) : Color::hex(0x262B36));
            if (!isBlank) label(c, row[i], isOp ? Color::hex(0x7A849C) : Color::hex(0x26304A),
                                isOp ? Color::hex(0x7A849C) : Color::hex(0xE9EDF5));
            // Only the first filled box is kept as the sample cell, which is the "3".
            if (isBlank) blank = c;
            else if (!cell) cell = c;
        }
        // The same colour for both themes, so the tile looks alike in both pictures.
        Node* tile = box(canvas, "TrayTile", Vec2(0, -200), Vec2(140, 140), Color::hex(0x3B7BF6), Color::hex(0x3B7BF6));
        label(tile, "5", Color::white(), Color::white());
    }
};

Color pixelAtNode(const PixelBuffer& px, const test::EngineHarness& h, const Node& n) {
    const Vec2 s = h.screenPointOf(n); // origin bottom-left
    // Beside the label's glyph, well inside the 140-unit cell (79 px here).
    return px.at(static_cast<int>(s.x) - 30, px.height - 1 - static_cast<int>(s.y));
}

bool near(Color a, Color b) {
    // 0.02 is about 5 steps of 255. The closest pair checked, dark cell and dark blank, differs by
    // 9 steps in red and more in green and blue, so they cannot be confused. Alpha is not
    // compared.
    return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
}

TEST(ThemedScreenshot, DarkThemeRecoloursTheScreen) {
    test::EngineHarness h(540, 960);
    ThemedSample sample(h.canvas());
    // The components start in this frame; without it they would not yet be listening when the
    // theme changes.
    h.frame();
    ThemeManager::Instance().changeTheme(Theme::DarkMode);
    h.frame();

    HeadlessRenderer renderer(540, 960);
    FontRegistry fonts;
    // The text engine works from this registry, so the faces must be in place before anything is
    // drawn.
    fonts.installDefaults();
    TextEngine text(fonts);
    SceneDrawer drawer(renderer, text);
    // Magenta is none of the theme colours, so a spot the backdrop failed to cover would fail the
    // pixel checks.
    drawer.draw(h.scene(), Color::hex(0xFF00FF));
    const auto dir = std::filesystem::path(SUMLACE_BINARY_DIR) / "screenshots";
    // Creates the parent folders too and does nothing if they are already there.
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(renderer.savePng(dir / "look_dark.png"));

    PixelBuffer px = renderer.readPixels();
    // This corner lies far outside the row and the tile, so only the backdrop can colour it.
    EXPECT_TRUE(near(px.at(4, 4), Color::hex(0x171A21))) << "dark background";
    EXPECT_TRUE(near(pixelAtNode(px, h, *sample.cell), Color::hex(0x262B36))) << "dark cell";
    EXPECT_TRUE(near(pixelAtNode(px, h, *sample.blank), Color::hex(0x2F3B57))) << "dark blank";

    // The same scene and drawer are used again, so a colour left over from the dark picture would
    // show here.
    ThemeManager::Instance().changeTheme(Theme::LightMode);
    h.frame();
    drawer.draw(h.scene(), Color::hex(0xFF00FF));
    ASSERT_TRUE(renderer.savePng(dir / "look_light.png"));
    // The earlier buffer holds the dark picture and has to be read again after the second draw.
    px = renderer.readPixels();
    EXPECT_TRUE(near(px.at(4, 4), Color::hex(0xF3F5FA))) << "back to the light background";
    EXPECT_TRUE(near(pixelAtNode(px, h, *sample.cell), Color::white()));
}

} // namespace
} // namespace sl
