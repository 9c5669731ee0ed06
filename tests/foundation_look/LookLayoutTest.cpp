/*
 * Loads layouts that carry the look components and checks that their fields are read, that bad
 * values are refused by name, and that a theme change reaches nodes already on screen. The first
 * tests look at components directly. The last one adds theme components to the sample layout as
 * JSON, loads the result, draws it without a window and compares pixels in light, in dark and in
 * light again. Theme changes go through the one theme manager of the current context, so the
 * harness has to be up before a test changes the theme.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "foundation/core/DeviceHelper.h"
#include "foundation/core/EventManager.h"
#include "foundation/look/LookComponents.h"
#include "foundation/look/ScreenFit.h"
#include "foundation/look/ThemeComponents.h"
#include "foundation/look/ThemeManager.h"
#include "foundation/look/UnderLineText.h"
#include "foundation/look/ViewEffects.h"
#include "platform/core/AppContext.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/device/DeviceInfo.h"
#include "platform/layout/LayoutAsset.h"
#include "platform/render/FontChain.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneDrawer.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextEngine.h"
#include "platform/store/SettingsStore.h"
#include "testkit/EngineHarness.h"

namespace sl {
namespace {

class LookLayouts : public ::testing::Test {
protected:
    AppContext::Scope context; // a test's own harness opens a fresher one inside it
};

// Layouts carry these components; nothing creates them in code.
TEST_F(LookLayouts, EveryLookComponentIsReadFromALayout) {
    // The harness canvas and the device override below get the same size, so the layout and the
    // device manager agree on the screen. 2048 / 1536 = 1.33 makes it a tablet.
    test::EngineHarness h(1536, 2048);
    DeviceInfo::overrideScreen(1536, 2048); // a tablet, so the pad scale shows
    registerLookComponents(h.registry());
    std::string error;
    Node* root = h.load(R"({"name": "Screen", "children": [
        {"name": "UICamera", "components": [{"type": "CameraAdapter"}]},
        {"name": "MainCamera", "components": [{"type": "MainCameraAdapter"}]},
        {"name": "Content", "components": [{"type": "PadAdapter", "PadScale": 0.8}]},
        {"name": "Bottom", "components": [{"type": "SafeAreaAdapter", "direction": -1}]},
        {"name": "Pop", "components": [{"type": "Animator"},
                                       {"type": "AnimatorDelay", "delay": 0.4, "fields": {"animator": "Pop"}}]},
        {"name": "Late", "components": [{"type": "Delay", "delayTime": 0.25}]},
        {"name": "Shine", "components": [{"type": "RotateEffect", "rotateTime": 6}]},
        {"name": "Hue", "components": [{"type": "Image"}, {"type": "CustomImage"}]},
        {"name": "Terms", "components": [{"type": "Text", "text": "Terms"},
            {"type": "UnderLineText", "underLineType": "Center", "autoLink": true, "fields": {"linkText": "Terms"}}]},
        {"name": "Icon", "components": [{"type": "Image"}, {"type": "ThemeImage",
            "lightImage": "common_atlas/sun", "darkImage": {"atlas": "dark_atlas", "sprite": "moon"}}]},
        {"name": "Panel", "components": [{"type": "Image"},
            {"type": "ThemeColorImage", "lightModeColor": "#F3F5FA", "darkModeColor": "#171A21"}]},
        {"name": "Title", "components": [{"type": "Text"},
            {"type": "ThemeText", "lightModeColor": "#26304A", "darkModeColor": "#E9EDF5", "useDefaultColor": false}]},
        {"name": "Backdrop", "components": [{"type": "RawImage"},
            {"type": "ThemeRawImage", "lightImage": "common_atlas/a", "darkImage": "common_atlas/b"}]}
    ]})", nullptr, &error);
    ASSERT_TRUE(root) << error;
    // The components get one frame to act before their effects are checked.
    h.frame();

    EXPECT_TRUE(root->find("UICamera")->getComponent<CameraAdapter>());
    // The layout gives this node no camera of its own, so the one found here came with the
    // adapter.
    EXPECT_TRUE(root->find("MainCamera")->getComponent<ScreenCamera>()) << "the adapter fits a camera";
    EXPECT_FLOAT_EQ(root->find("Content")->localScale().x, 0.8f);
    EXPECT_EQ(root->find("Bottom")->getComponent<SafeAreaAdapter>()->direction, -1);
    auto* delay = root->find("Pop")->getComponent<AnimatorDelay>();
    EXPECT_FLOAT_EQ(delay->delay, 0.4f);
    // The layout names just a node under fields, and the loader turns that into the Animator on
    // the node.
    EXPECT_EQ(delay->animator.get(), root->find("Pop")->getComponent<Animator>());
    EXPECT_FALSE(delay->animator->enabled()) << "held for its delay";
    EXPECT_FLOAT_EQ(root->find("Late")->getComponent<Delay>()->delayTime, 0.25f);
    // The node has switched itself off for its delay of 0.25. It can still be found by name while
    // it is inactive.
    EXPECT_FALSE(root->find("Late")->activeSelf());
    EXPECT_FLOAT_EQ(root->find("Shine")->getComponent<RotateEffect>()->rotateTime, 6.f);
    EXPECT_TRUE(root->find("Hue")->getComponent<CustomImage>());
    auto* link = root->find("Terms")->getComponent<UnderLineText>();
    EXPECT_EQ(link->underLineType, UnderLineType::Center);
    ASSERT_TRUE(root->find("Terms/Underline")) << "autoLink underlined the label";
    // The underline is a text of its own, in a child node, made of dashes.
    EXPECT_EQ(root->find("Terms/Underline")->getComponent<Text>()->text().find_first_not_of('-'), std::string::npos);

    // An image reference can be written as one atlas/sprite string or as an object with both
    // parts; this node uses one of each.
    auto* icon = root->find("Icon")->getComponent<ThemeImage>();
    EXPECT_EQ(icon->lightImage.sprite, "sun");
    EXPECT_EQ(icon->darkImage.atlas, "dark_atlas");
    EXPECT_EQ(root->find("Panel")->getComponent<ThemeColorImage>()->darkModeColor, Color::hex(0x171A21));
    EXPECT_EQ(root->find("Title")->getComponent<ThemeText>()->lightModeColor, Color::hex(0x26304A));
    EXPECT_EQ(root->find("Backdrop")->getComponent<ThemeRawImage>()->darkImage.sprite, "b");

    // The nodes were loaded in light. The change reaches them at once, since no frame runs between
    // this call and the checks.
    ThemeManager::Instance().changeTheme(Theme::DarkMode);
    EXPECT_EQ(root->find("Icon")->getComponent<Image>()->sprite(), "moon");
    EXPECT_EQ(root->find("Panel")->getComponent<Image>()->color(), Color::hex(0x171A21));
    EXPECT_EQ(root->find("Title")->getComponent<Text>()->color(), Color::hex(0xE9EDF5));
    // The tablet answer is cached in the manager, so the one that saw this screen does not outlive
    // the test.
    DeviceHelper::DestroySelf();
}

TEST_F(LookLayouts, BadLookValuesFailTheLoadWithTheirName) {
    test::EngineHarness h;
    registerLookComponents(h.registry());
    struct Case {
        const char* component;
        const char* why;
    };
    // Each layout is sound JSON with one bad value: a word outside the enum, a reference without a
    // slash, a number in place of a colour, and a field in the wrong case, since the real one is
    // PadScale. The second column must turn up in the error.
    const Case cases[] = {
        {R"({"type": "UnderLineText", "underLineType": "Sideways"})", "underLineType"},
        {R"({"type": "ThemeImage", "lightImage": "no-atlas"})", "atlas/sprite"},
        {R"({"type": "ThemeColorImage", "darkModeColor": 12})", "darkModeColor"},
        {R"({"type": "PadAdapter", "padScale": 0.5})", "padScale"},
    };
    for (const auto& c : cases) {
        std::string error;
        const std::string layout = std::string(R"({"name": "N", "components": [)") + c.component + "]}";
        EXPECT_FALSE(h.load(layout, nullptr, &error)) << c.component;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.component << " -> " << error;
    }
    // A failed load leaves no half-built nodes under the canvas.
    EXPECT_EQ(h.canvas()->childCount(), 0);
}

// --- the sample layout in the dark theme ---

// The dark side of the palette, keyed by what the sample layout gives in light.
struct DarkLook {
    // Neighbouring shades lie close together: the red of board and cell, 0x1F and 0x26, is 7 steps
    // of 255 apart. A looser tolerance in near() could mix them up.
    static constexpr Color background = Color::hex(0x171A21);
    static constexpr Color board = Color::hex(0x1F232C);
    static constexpr Color cell = Color::hex(0x262B36);
    static constexpr Color blank = Color::hex(0x2F3B57);
    static constexpr Color number = Color::hex(0xE9EDF5);
    static constexpr Color op = Color::hex(0x8E98AF);
    static constexpr Color accent = Color::hex(0x3B7BF6);
};

// Writes the colour the way layouts spell it, with alpha as the last pair. Rounding matters
// because 0x17 is stored as 23 / 255, and cutting off a product of 22.99 would give 16 instead of
// 17.
std::string hexOf(Color c) {
    auto b = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    char buf[16];
    std::snprintf(buf, sizeof(buf), "#%02X%02X%02X%02X", b(c.r), b(c.g), b(c.b), b(c.a));
    return buf;
}

// The light value passes through as the layout's own string, while the dark one is turned from a
// palette colour into the same spelling.
Json themeColour(const char* type, const std::string& light, Color dark) {
    return Json{{"type", type}, {"lightModeColor", light}, {"darkModeColor", hexOf(dark)}};
}

// Gives the sample's nodes the theme components a game layout carries: the light values stay
// as the sample has them, the dark ones come from the dark palette. A dark blank swaps its
// pale sprite for the plain cell and shows its accent outline as a child of its own.
void addThemeComponents(Json& node) {
    Json& comps = node["components"];
    // A node without a component list ends the walk here, so its children are not visited either.
    if (!comps.is_array()) return;
    // New components are gathered aside, because adding to the list while the loop runs over it
    // would invalidate the loop.
    Json extra = Json::array();
    for (const Json& c : comps) {
        const std::string type = json::getString(c, "type");
        const std::string sprite = json::getString(c, "sprite");
        const std::string colour = json::getString(c, "color");
        if (type == "Image") {
            // The sprite is matched by its full atlas name, so cell_blank, cell and board each
            // take a branch of their own.
            if (sprite == "common_atlas/cell_blank") {
                extra.push_back({{"type", "ThemeImage"}, {"lightImage", sprite}, {"darkImage", "common_atlas/cell"}});
                extra.push_back(themeColour("ThemeColorImage", colour, DarkLook::blank));
                // Anchors from 0 to 1 with zero offsets stretch the outline over the whole cell,
                // and it takes no touches. Its light colour has alpha 00 and so is invisible; the
                // dark one has the same red, green and blue from the accent, so the theme change
                // just fades it in.
                Json outline = {{"name", "Outline"},
                                {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"offsetMin", {0, 0}},
                                          {"offsetMax", {0, 0}}}},
                                {"components", Json::array({{{"type", "Image"},
                                                             {"sprite", "common_atlas/cell_outline"},
                                                             {"imageType", "Sliced"},
                                                             {"color", "#3B7BF600"},
                                                             {"raycastTarget", false}},
                                                            themeColour("ThemeColorImage", "#3B7BF600", DarkLook::accent)})}};
                node["children"].insert(node["children"].begin(), outline);
            } else if (sprite == "common_atlas/cell") {
                extra.push_back(themeColour("ThemeColorImage", colour, DarkLook::cell));
            } else if (sprite == "common_atlas/board") {
                extra.push_back(themeColour("ThemeColorImage", colour, DarkLook::board));
            } else if (colour == "#F3F5FA") {
                // The background has no sprite to go by and is known by its light colour. An image
                // that matches none of these, such as the accent button, gets no theme component
                // and keeps its colour.
                extra.push_back(themeColour("ThemeColorImage", colour, DarkLook::background));
            }
        } else if (type == "Text") {
            if (colour == "#26304A") extra.push_back(themeColour("ThemeText", colour, DarkLook::number));
            else if (colour == "#7A849C") extra.push_back(themeColour("ThemeText", colour, DarkLook::op));
        }
    }
    // The theme components end up behind the Image or Text they colour in the node's list.
    for (Json& e : extra) comps.push_back(std::move(e));
    // The outline was built above with its theme component already in place, so the walk leaves it
    // out.
    if (node.contains("children"))
        for (Json& child : node["children"])
            if (child.value("name", "") != "Outline") addThemeComponents(child);
}

// The tolerance of 0.02 allows about 5 steps of 255 in each channel, for rounding while drawing.
// Alpha is not compared.
bool near(Color a, Color b, float tolerance = 0.02f) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance && std::abs(a.b - b.b) < tolerance;
}

class SampleInTheDark : public LookLayouts {
protected:
    static constexpr int W = 1080, H = 1920;

    void SetUp() override {
        LookLayouts::SetUp();
        // The atlases stay registered once loaded, so a second load is skipped when an earlier
        // test has done it.
        if (!AtlasRegistry::get("common_atlas"))
            AtlasRegistry::loadFolders(std::string(SUMLACE_SOURCE_DIR) + "/assets/atlas");
        registerLookComponents(h.registry());
        auto text = files::readText(std::string(SUMLACE_SOURCE_DIR) + "/assets/layouts/sample.json");
        ASSERT_TRUE(text);
        Json doc = Json::parse(*text);
        // This has to happen before the load, because the loader builds components from the text
        // it is given.
        addThemeComponents(doc);
        std::string error;
        root = h.load(doc.dump(), nullptr, &error);
        ASSERT_TRUE(root) << error;
        fonts.installDefaults();
        h.frame();
    }

    PixelBuffer draw() {
        // The frame lets pending changes take effect before the picture is taken. The magenta
        // clear colour is in neither palette, so a spot that nothing covers fails the comparison.
        h.frame();
        drawer.draw(h.scene(), Color::hex(0xFF00FF));
        return renderer.readPixels();
    }
    // Beside the node's centre, in from its left edge: on its fill, clear of its label.
    Color fillOf(const PixelBuffer& px, const char* path, int left = 50) {
        // Screen points count y from the bottom and pixel rows count from the top, so the row is H
        // - 1 - y: y = 0 is row 1919.
        const Vec2 s = h.screenPointOf(*root->find(path));
        return px.at(static_cast<int>(s.x) - left, H - 1 - static_cast<int>(s.y));
    }
    // The brightest pixel over a node's label: the glyph colour.
    float brightestOver(const PixelBuffer& px, const char* path) {
        const Vec2 s = h.screenPointOf(*root->find(path));
        float best = 0;
        // Searches a square of 61 x 61 pixels around the centre, so the exact place of a glyph
        // does not matter. The maximum finds the glyph only where the text is lighter than what
        // lies behind it.
        for (int dy = -30; dy <= 30; ++dy)
            for (int dx = -30; dx <= 30; ++dx) {
                Color c = px.at(static_cast<int>(s.x) + dx, H - 1 - static_cast<int>(s.y) + dy);
                best = std::max(best, (c.r + c.g + c.b) / 3);
            }
        return best;
    }

    // The order matters below: the text engine keeps to the font registry, and the drawer to the
    // renderer and the text engine, so each is declared after what it is built from.
    test::EngineHarness h{W, H};
    Node* root = nullptr;
    HeadlessRenderer renderer{W, H};
    FontRegistry fonts;
    TextEngine text{fonts};
    SceneDrawer drawer{renderer, text};
};

TEST_F(SampleInTheDark, DarkThemeRecoloursTheWholeSampleAndBack) {
    const PixelBuffer light = draw();
    // The corner pixel belongs to the background. Checking it in light first shows that the dark
    // result comes from the change and not from the load.
    EXPECT_TRUE(near(light.at(4, 4), Color::hex(0xF3F5FA))) << "light until the theme changes";

    ThemeManager::Instance().changeTheme(Theme::DarkMode);
    const PixelBuffer dark = draw();
    const auto dir = std::filesystem::path(SUMLACE_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(renderer.savePng(dir / "sample_dark.png"));

    EXPECT_TRUE(near(dark.at(4, 4), DarkLook::background));
    EXPECT_TRUE(near(fillOf(dark, "Board/Grid/Cell_0_0"), DarkLook::cell));
    EXPECT_TRUE(near(fillOf(dark, "Board/Grid/Cell_0_2"), DarkLook::blank)) << "the pale blank went dark";
    // The number colour averages (233 + 237 + 245) / 3 / 255 = 0.93 and the dark cell about 0.18,
    // so 0.85 is reached only by the glyphs.
    EXPECT_GT(brightestOver(dark, "Board/Grid/Cell_0_0"), 0.85f) << "light numbers on dark cells";
    EXPECT_GT(brightestOver(dark, "Title"), 0.85f);
    // The button is sampled 150 pixels to the left instead of 50, to stay clear of its wider
    // label.
    EXPECT_TRUE(near(fillOf(dark, "Play", 150), DarkLook::accent)) << "the accent button stays";
    EXPECT_EQ(root->find("Board/Grid/Cell_0_2")->getComponent<Image>()->sprite(), "cell");

    // Going back must restore the sample's own values: the white cell, the pale blank sprite and
    // an outline with alpha 0.
    ThemeManager::Instance().changeTheme(Theme::LightMode);
    const PixelBuffer back = draw();
    ASSERT_TRUE(renderer.savePng(dir / "sample_light.png"));
    EXPECT_TRUE(near(back.at(4, 4), Color::hex(0xF3F5FA)));
    EXPECT_TRUE(near(fillOf(back, "Board/Grid/Cell_0_0"), Color::white()));
    EXPECT_EQ(root->find("Board/Grid/Cell_0_2")->getComponent<Image>()->sprite(), "cell_blank");
    EXPECT_EQ(root->find("Board/Grid/Cell_0_2/Outline")->getComponent<Image>()->color().a, 0.f)
        << "the light blank draws its own outline";
}

} // namespace
} // namespace sl
