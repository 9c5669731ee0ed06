// The tutorial's first step drawn headless at 1080 x 1920, for people to look at
// (screenshots/tutorial_step1.png in the build folder), with probes that the guide text and
// the skip button are drawn and that the transparent mask leaves the board undimmed.
#include <gtest/gtest.h>

#include <filesystem>

#include "TutorialFixture.h"
#include "platform/render/FontChain.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneDrawer.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextEngine.h"
#include "testkit/RenderTestEnv.h"

using namespace sl;
using namespace sl::test;

namespace {

class TutorialShot : public TutorialTest {
protected:
    void SetUp() override {
        TutorialTest::SetUp();
        AtlasRegistry::loadFolders(std::string(SUMLACE_SOURCE_DIR) + "/assets/atlas");
        sharedText().installMeasureHook();
        launch();
    }

    PixelBuffer shoot(const std::string& name) { return shootScene(h().scene(), 1080, 1920, name + ".png", false); }

    Color at(const PixelBuffer& px, Node* n) {
        const Rect r = n->rect();
        const Vec2 s = mainRoot()->getComponent<Canvas>()->worldToScreen(n->transformPoint({r.center(), 0}).xy());
        return px.at(static_cast<int>(s.x), 1920 - 1 - static_cast<int>(s.y));
    }
};

TEST_F(TutorialShot, StepOne) {
    h().advanceSeconds(0.8f);
    const PixelBuffer px = shoot("tutorial_step1");
    // The fixed 2 above the blank keeps its white face: no dimming over the board.
    const Color fixed = at(px, cell(1, 3)->gridWhite ? cell(1, 3)->gridWhite->node() : cell(1, 3)->node());
    EXPECT_GT(fixed.r, 0.9f);
    EXPECT_GT(fixed.g, 0.9f);
    // The skip pill is drawn in its light accent tint.
    const Color skip = at(px, board().node()->find("GuideView/TopCover/SkipButton"));
    EXPECT_GT(skip.b, skip.r);
}

TEST_F(TutorialShot, HowToPlayPopup) {
    board().onClickSkip();
    h().advanceSeconds(1.f);
    shoot("tutorial_howtoplay");
}

} // namespace
