// The classic result screen (fireworks in flight) and the game-over popup drawn headless at
// 1080 x 1920 for people to look at (screenshots/result*.png, failed*.png in the build folder),
// with a few pixel probes.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "ResultScreenFixture.h"
#include "foundation/core/LocalStorage.h"
#include "foundation/look/ThemeManager.h"
#include "modes/result/FailedController.h"
#include "modes/result/LevelCompleteController.h"
#include "modes/result/RatePromptGate.h"
#include "platform/render/FontChain.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneDrawer.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextEngine.h"
#include "platform/scene/Canvas.h"
#include "platform/ui/Image.h"
#include "testkit/RenderTestEnv.h"

using namespace sl;
using namespace sl::test;

namespace {

// Each colour channel may differ by 12 steps of 255, which leaves room for blending and rounding.
// Alpha is not compared.
bool near(Color a, Color b, float tol = 12 / 255.f) {
    return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol;
}

class ResultShots : public ResultScreenTest {
protected:
    void SetUp() override {
        ResultScreenTest::SetUp();
        // The registry is shared by the whole process, so the atlases are loaded only when an
        // earlier test has not done so already.
        if (!AtlasRegistry::get("result_atlas"))
            AtlasRegistry::loadFolders(std::string(SUMLACE_SOURCE_DIR) + "/assets/atlas");
        // The stored counters are fixed before any result screen opens, so each shot starts from
        // the same rating state.
        LocalStorage::SetInt(RatePromptGate::RateCountKey, 10);
        LocalStorage::SetInt(RatePromptGate::LikeCountKey, 20);
        // A stand-in board screen behind the popups.
        Node* bg = Node::create("Backdrop", backdrop());
        // Anchors in opposite corners with a zero size delta stretch the node over its whole
        // parent, whatever screen size the test chose.
        bg->setAnchors({0, 0}, {1, 1});
        bg->setSizeDelta({0, 0});
        bg->addComponent<Image>()->setColor(Color::hex(0xF3F5FA));
        for (int i = 0; i < 5; ++i) {
            Node* c = Node::create("Cell", bg);
            // Five cells of 130 units stand 150 apart, with centres from -300 to 300, which leaves
            // gaps of 20.
            c->setAnchoredPosition({(i - 2) * 150.f, 300});
            c->setSizeDelta({130, 130});
            auto* img = c->addComponent<Image>();
            img->setSprite("common_atlas", "cell");
            img->setType(Image::Type::Sliced);
        }
    }

    PixelBuffer shoot(const std::string& name) { return shootScene(h().scene(), screenWidth, screenHeight, name + ".png"); }
    // Takes a point in canvas units and divides it by 100 to get world units. Screen y grows
    // upwards while pixel rows count from the top, hence the flip: on a 1920-pixel screen y = 15
    // reads row 1904.
    Color at(const PixelBuffer& px, Vec2 canvas) {
        const Vec2 s = mainRoot()->getComponent<Canvas>()->worldToScreen(canvas / 100.f);
        return px.at(static_cast<int>(s.x), screenHeight - 1 - static_cast<int>(s.y));
    }
};

struct ScreenCase {
    const char* name;
    int width, height;
    bool tablet, longScreen;
};
// GoogleTest finds this by argument lookup and prints the case's name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class ResultFit : public ResultShots, public ::testing::WithParamInterface<ScreenCase> {
protected:
    // The parameter is already available in the constructor, and the base SetUp builds the scene
    // from these fields. Setting them after that call would leave the scene at the default phone
    // size.
    ResultFit() {
        screenWidth = GetParam().width;
        screenHeight = GetParam().height;
        tablet = GetParam().tablet;
        longScreen = GetParam().longScreen;
    }
};

} // namespace

// A tablet's screen is much shorter in design units than a phone's and a long phone's much taller:
// everything of the result screen must be on each, and neither the buttons nor the cards above
// may cover the won board.
TEST_P(ResultFit, ClassicResultFitsTheScreen) {
    auto* s = LevelCompleteController::createAndPopup(nullptr, nullptr, solvedBoard(11), 1, 64, false);
    ASSERT_NE(s, nullptr);
    h().advanceSeconds(0.55f);
    shoot(std::string("result_") + GetParam().name);
    const Canvas* canvas = mainRoot()->getComponent<Canvas>();
    const Rect screen{0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
    // A missing node is reported with its path and yields an empty Rect, so the remaining checks
    // still run. ASSERT_NE could not be used here, because it returns without a value.
    auto rectOf = [&](const std::string& path) {
        Node* n = s->node()->find(path);
        EXPECT_NE(n, nullptr) << path;
        return n ? canvas->screenRect(*n) : Rect{};
    };
    // Touching the screen edge still counts as inside.
    auto inside = [&](const Rect& r) {
        return r.x >= screen.x && r.y >= screen.y && r.xMax() <= screen.xMax() && r.yMax() <= screen.yMax();
    };
    const std::string root = "Screen/Content/Root/";
    const Rect home = rectOf(root + "BottomNode/BtnHome");
    const Rect next = rectOf(root + "BottomNode/BtnContinue");
    const Rect star = rectOf(root + "ContentRoot/TopNode/StarM");
    const Rect cards = rectOf(root + "ContentRoot/TopNode/TimeCard");
    const Rect board = rectOf(root + "ContentRoot/BoardArea/BoardFrameHolder");
    EXPECT_TRUE(inside(home)) << "Home is on screen";
    EXPECT_TRUE(inside(next));
    EXPECT_TRUE(inside(star)) << "the stars are on screen";
    EXPECT_TRUE(inside(board));
    // Screen y grows upwards, so y is a rectangle's lower edge and yMax() its upper one. The
    // board's lower edge must not be under the button's top, and below, its upper edge must not
    // pass the bottom of the time card.
    EXPECT_GE(board.y, next.yMax()) << "Continue stays below the board";
    EXPECT_LE(board.yMax(), cards.y) << "the time card stays above the board";
}

// The generator turns each case name into the test's suffix, as in
// Screens/ResultFit.ClassicResultFitsTheScreen/long_phone. Names must therefore be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Screens, ResultFit,
                         ::testing::Values(ScreenCase{"phone", 1080, 1920, false, false},
                                           ScreenCase{"long_phone", 1080, 2340, false, true},
                                           ScreenCase{"tablet", 1536, 2048, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultShots, ClassicResultWithFireworks) {
    auto* s = LevelCompleteController::createAndPopup(nullptr, nullptr, solvedBoard(11), 2, 187, false);
    ASSERT_NE(s, nullptr);
    // The moment matters: the shot has to fall while the fireworks node still exists, which the
    // last check of this test confirms. A longer wait may lose it.
    h().advanceSeconds(0.55f);
    const PixelBuffer px = shoot("result");
    EXPECT_TRUE(near(at(px, {-465, -840}), Color::hex(0xF3F5FA))) << "the result background covers the screen";
    ASSERT_NE(s->node()->find("yanhua"), nullptr) << "fireworks still in flight";
}

TEST_F(ResultShots, ClassicResultInTheDarkTheme) {
    // The theme is switched before the screen is created, so it is built dark from the start. The
    // manager is a singleton, so the light theme is put back at the end; the check is an EXPECT,
    // which lets that line run even after a failure.
    ThemeManager::Instance().changeTheme(Theme::DarkMode);
    LevelCompleteController::createAndPopup(nullptr, nullptr, solvedBoard(11), 4, 1234, false);
    h().advanceSeconds(0.8f);
    const PixelBuffer px = shoot("result_dark");
    EXPECT_TRUE(near(at(px, {-465, -840}), Color::hex(0x171A21)));
    ThemeManager::Instance().changeTheme(Theme::LightMode);
}

TEST_F(ResultShots, GameOverPopup) {
    FailedController::createAndPopup(FailedController::DailyChallenge, [](bool) {});
    h().advanceSeconds(0.6f);
    const PixelBuffer px = shoot("failed");
    EXPECT_TRUE(near(at(px, {-300, -150}), Color::white())) << "the panel is white in the light theme";
}

TEST_F(ResultShots, GameOverPopupWaitingInTheDarkTheme) {
    ThemeManager::Instance().changeTheme(Theme::DarkMode);
    // Set before the popup is created, so whenever it asks whether a video is ready the fake says
    // no, and the tap on the video button leads to waiting instead of a video.
    videoReady = false;
    auto* p = FailedController::createAndPopup(FailedController::Endless, [](bool) {});
    h().advanceSeconds(0.6f);
    tap(p->node()->find("PanelHolder/Panel/BtnVideo"));
    h().advanceSeconds(1.3f);
    const PixelBuffer px = shoot("failed_dark_waiting");
    EXPECT_TRUE(near(at(px, {-300, -150}), Color::hex(0x262B36)));
    ThemeManager::Instance().changeTheme(Theme::LightMode);
}
