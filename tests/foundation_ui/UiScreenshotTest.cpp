// The common dialogs and the guide mask over the main scene, drawn headless at 1080 x 1920
// for people to look at (screenshots/ui_*.png in the build folder), with a few pixel probes.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "testkit/ui/UiFixture.h"
#include "foundation/look/ThemeManager.h"
#include "foundation/ui/dialogs/ConfirmController.h"
#include "foundation/ui/dialogs/LoadingController.h"
#include "foundation/ui/dialogs/NoticeController.h"
#include "foundation/ui/guide/UIGuider.h"
#include "platform/render/FontChain.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneDrawer.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextEngine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "testkit/RenderTestEnv.h"

using namespace sl;
using namespace sl::test;

namespace {

constexpr Color kBackground = Color::hex(0xF3F5FA);

// A null sprite leaves a plain coloured rectangle and asks nothing of the atlas. A named one is
// looked up in common_atlas and drawn sliced, so its borders keep their shape at whatever size is
// asked for.
Image* addImage(Node* parent, const std::string& name, Vec2 pos, Vec2 size, const char* sprite, Color c) {
    Node* n = Node::create(name, parent);
    n->setAnchoredPosition(pos);
    n->setSizeDelta(size);
    auto* img = n->addComponent<Image>();
    if (sprite) {
        img->setSprite("common_atlas", sprite);
        img->setType(Image::Type::Sliced);
    }
    img->setColor(c);
    return img;
}

void addLabel(Node* parent, const std::string& s, int size, Color c) {
    Node* n = Node::create("Label", parent);
    n->setAnchors({0, 0}, {1, 1});
    auto* t = n->addComponent<Text>();
    t->setFont("CustomFont");
    t->setText(s);
    t->setFontSize(size);
    t->setColor(c);
}

class UiScreenshot : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The atlas has to be registered before backdrop() runs, since the cells and the button
        // name its sprites; it is loaded only when the registry does not hold it yet.
        if (!AtlasRegistry::get("common_atlas"))
            AtlasRegistry::loadFolders(std::string(SUMLACE_SOURCE_DIR) + "/assets/atlas");
        backdrop();
    }

    // A stand-in home screen, so the dimming shows against something.
    void backdrop() {
        Node* scene = layer("SceneLayer");
        Node* bg = addImage(scene, "Background", {0, 0}, {0, 0}, nullptr, kBackground)->node();
        // Anchors on the parent's corners together with the zero size delta make the background
        // fill the whole layer.
        bg->setAnchors({0, 0}, {1, 1});
        Node* title = Node::create("Title", scene);
        title->setAnchoredPosition({0, 640});
        title->setSizeDelta({800, 100});
        addLabel(title, "Sumlace", 72, Color::hex(0x26304A));
        const char* cells[3][3] = {{"3", "+", "4"}, {"×", "", "?"}, {"2", "+", "6"}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                // The middle entry is an empty string and gets no cell, so eight of the nine
                // places are filled.
                if (!*cells[r][c]) continue;
                const bool blank = std::string(cells[r][c]) == "?";
                // Cells are 130 wide on a pitch of 150, with row 0 on top: the "?" at r = 1, c = 2
                // becomes "Cell12" at (150, 0), the point the guide test probes around.
                Image* cell = addImage(scene, std::string("Cell") + char('0' + r) + char('0' + c),
                                       {(c - 1) * 150.f, 150 - r * 150.f}, {130, 130}, blank ? "cell_blank" : "cell",
                                       Color::white());
                if (!blank) addLabel(cell->node(), cells[r][c], 64, Color::hex(0x26304A));
                if (blank) _blank = cell->node();
            }
        Image* play = addImage(scene, "Play", {0, -420}, {520, 130}, "btn_pill", Color::hex(0x3B7BF6));
        addLabel(play->node(), "Play", 52, Color::white());
    }

    PixelBuffer shoot(const std::string& name) { return shootScene(h().scene(), 1080, 1920, "ui_" + name + ".png"); }

    // Canvas units are divided by 100 to give world units before projection. The projected y grows
    // upwards while pixel rows count from the top, hence the flip: a screen y of 0 reads row 1919.
    // The height is fixed, so this only suits buffers from shoot().
    Color at(const PixelBuffer& px, Vec2 canvas) {
        const Vec2 s = screenOf(Vec3(canvas / 100.f, 0));
        return px.at(static_cast<int>(s.x), 1920 - 1 - static_cast<int>(s.y));
    }

    Node* _blank = nullptr;
};

// Alpha is ignored and each colour channel must be within the tolerance on its own; by default a
// channel of 243 accepts 233 to 253.
bool near(Color a, Color b, float tol = 10 / 255.f) {
    return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol;
}

// The popup mask's own colour, at the popup's alpha.
Color dimmed(Color c, float a) { return Color::lerp(c, Color::hex(0x0B0F1A), a); }
Color guideDimmed(Color c) { return Color::lerp(c, Color::black(), 145 / 255.f); }

} // namespace

TEST_F(UiScreenshot, Confirm) {
    ConfirmController::createAndPopup("Start a new endless run?\nYour current run will be lost.", "Start", "Cancel",
                                      nullptr);
    h().advanceSeconds(0.6f);
    const PixelBuffer px = shoot("confirm");
    // The probe lies near the top left corner, outside the panel. At alpha 150 / 255 the
    // background (243, 245, 250) should come out near (107, 110, 118).
    EXPECT_TRUE(near(at(px, {-430, 850}), dimmed(kBackground, 150 / 255.f))) << "the screen behind is dimmed";
    EXPECT_TRUE(near(at(px, {-380, 150}), Color::white())) << "the panel is white in the light theme";
}

TEST_F(UiScreenshot, Notice) {
    NoticeController::createAndPopup("The download failed. Please check your connection and try again.", [] {},
                                     nullptr);
    h().advanceSeconds(0.6f);
    const PixelBuffer px = shoot("notice");
    EXPECT_TRUE(near(at(px, {-380, 300}), Color::white()));
}

TEST_F(UiScreenshot, Loading) {
    LoadingController::createAndPopup();
    h().advanceSeconds(0.5f);
    const PixelBuffer px = shoot("loading");
    // At alpha 200 / 255 the expected colour is about (61, 65, 74), compared with a tolerance of
    // 16 steps instead of the default 10.
    EXPECT_TRUE(near(at(px, {-430, 850}), dimmed(kBackground, 200 / 255.f), 16 / 255.f));
}

TEST_F(UiScreenshot, GuideMask) {
    ASSERT_NE(_blank, nullptr);
    UIGuider::Instance().GuideCircle(_blank, [] {}, true, false, {40, -40}, true);
    h().advanceSeconds(0.6f);
    const PixelBuffer px = shoot("guide_mask");
    EXPECT_TRUE(near(at(px, {-430, 850}), guideDimmed(kBackground)));
    // The probe is 55 left of the blank cell's centre, still inside its half width of 65. It
    // passes when at least one channel is more than 10 steps away from the dimmed cell colour,
    // about (95, 100, 110).
    EXPECT_FALSE(near(at(px, {150 - 55, 0}), guideDimmed(Color::hex(0xDCE7FF)))) << "the hole is clear";
}

TEST_F(UiScreenshot, ConfirmInTheDarkTheme) {
    ThemeManager::Instance().changeTheme(Theme::DarkMode);
    ConfirmController::createAndPopup("Reset this statistic?", "Reset", "Cancel", nullptr);
    h().advanceSeconds(0.6f);
    const PixelBuffer px = shoot("confirm_dark");
    EXPECT_TRUE(near(at(px, {-380, 150}), Color::hex(0x262B36))) << "the panel follows the theme";
    // The theme manager is shared, and other tests here expect a white panel, so the light theme
    // is put back. A failed EXPECT_TRUE does not leave the test, so this still runs.
    ThemeManager::Instance().changeTheme(Theme::LightMode);
}

TEST_F(UiScreenshot, NoticeFitsLongPhonesAndTablets) {
    NoticeController::createAndPopup("Your progress is saved on this device.", [] {}, [] {});
    h().advanceSeconds(0.6f);
    struct Size {
        int w, h;
    };
    for (const Size& s : {Size{1080, 2340}, Size{1536, 2048}}) {
        mainRoot()->getComponent<Canvas>()->fitScreen(s.w, s.h);
        // A frame has to run between refitting the canvas and drawing, so the scene is updated for
        // the new size.
        h().frame();
        HeadlessRenderer renderer(s.w, s.h);
        SceneDrawer drawer(renderer, sharedText());
        sharedText().installMeasureHook();
        drawer.draw(h().scene(), Color::black());
        const std::string name = "notice_" + std::to_string(s.w) + "x" + std::to_string(s.h);
        renderer.savePng(std::string(SUMLACE_BINARY_DIR) + "/screenshots/ui_" + name + ".png");
        const PixelBuffer px = renderer.readPixels();
        // The panel keeps its design size in the middle; the dim reaches every edge.
        const float scale = s.w / 960.f;
        // The design is 960 wide, so 370 units left of centre is x = 540 - 416 = 124 on the phone
        // and 768 - 592 = 176 on the tablet.
        EXPECT_TRUE(near(px.at(s.w / 2 - static_cast<int>(370 * scale), s.h / 2), Color::white())) << name;
        EXPECT_TRUE(near(px.at(2, 2), dimmed(kBackground, 150 / 255.f))) << name;
        EXPECT_TRUE(near(px.at(s.w - 3, s.h - 3), dimmed(kBackground, 150 / 255.f))) << name;
    }
}
