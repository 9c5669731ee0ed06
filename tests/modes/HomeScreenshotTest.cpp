// The home tab and the difficulty chooser drawn headless on a phone and a tablet; the PNGs go
// to the build folder (screenshots/) for people to look at, and pixel probes check the parts.
#include <cmath>
#include <filesystem>

#include "GameFixture.h"
#include "foundation/content/ResUtil.h"
#include "foundation/core/LocalStorage.h"
#include "foundation/ui/guide/GuideUtil.h"
#include "modes/popups/GameSelectController.h"
#include "platform/render/FontChain.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneDrawer.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextEngine.h"
#include "testkit/RenderTestEnv.h"

namespace sl::test {
namespace {

struct Size {
    int w, h;
};

class HomeShot : public GameTest, public ::testing::WithParamInterface<Size> {
protected:
    void SetUp() override {
        screenWidth = GetParam().w;
        screenHeight = GetParam().h;
        GameTest::SetUp();
        usePictureLook();
    }
    PixelBuffer shoot(const std::string& name) {
        sharedText().installMeasureHook(); // before the frame, which lays the page out
        h().frame();
        return shootScene(h().scene(), screenWidth, screenHeight,
                          name + "_" + std::to_string(screenWidth) + "x" + std::to_string(screenHeight) + ".png");
    }
    Color at(const PixelBuffer& px, Node* n, Vec2 offset = {}) { return pixelOf(px, n, offset); }
};

TEST_P(HomeShot, HomeTab) {
    loadHome();
    h().advanceSeconds(0.5f);
    const PixelBuffer px = shoot("home");
    Node* play = game->newGameNode->find("BtnPlay");
    EXPECT_TRUE(colorNear(at(px, play, {-200, 0}), Color::hex(0x3B7BF6))) << "the Play button is accent blue";
    EXPECT_TRUE(colorNear(px.at(4, px.height / 3), Color::hex(0xF3F5FA))) << "light background";
    EXPECT_TRUE(colorNear(at(px, game->bottomNode.get(), {-400, 30}), Color::white())) << "white tab bar";
}

TEST_P(HomeShot, HomeTabWithASavedGame) {
    // The smallest save the home page offers to continue: a hard game with its tray and board.
    LocalStorage::SetString("normal", R"({"difficult":3,"matrixLength":7,"option":[],"map":[]})");
    LocalStorage::SetInt("normal_time", 125);
    loadHome();
    h().advanceSeconds(0.5f);
    shoot("home_continue");
    EXPECT_TRUE(game->continueNode->activeSelf());
}

TEST_P(HomeShot, DifficultyChooser) {
    loadHome();
    game->onClickNewGame();
    h().advanceSeconds(0.8f);
    auto* popup = ui().FindUI<GameSelectController>();
    ASSERT_NE(popup, nullptr);
    const PixelBuffer px = shoot("chooser");
    EXPECT_TRUE(colorNear(at(px, popup->node()->find("Sheet/BtnHard"), {60, 0}), Color::hex(0xF39C3D)));
    EXPECT_TRUE(colorNear(at(px, popup->node()->find("Sheet/BtnEasy"), {60, 0}), Color::hex(0x4CBF7A)));
}

INSTANTIATE_TEST_SUITE_P(Screens, HomeShot, ::testing::Values(Size{1080, 1920}, Size{1536, 2048}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

} // namespace
} // namespace sl::test
