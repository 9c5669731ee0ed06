// A medium board mid-game drawn headless in both themes at phone and tablet sizes, for people
// to look at (screenshots/board_<theme>_<w>x<h>.png in the build folder), with pixel probes
// that the frame and the cells follow the theme.
#include <gtest/gtest.h>

#include <filesystem>

#include "BoardFixture.h"
#include "board/BoardPalette.h"
#include "foundation/look/ThemeManager.h"
#include "platform/render/FontChain.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneDrawer.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextEngine.h"
#include "testkit/RenderTestEnv.h"

using namespace sl;
using namespace sl::test;

namespace {

struct Shot {
    int width, height;
    bool dark;
};

class BoardShot : public BoardTest, public ::testing::WithParamInterface<Shot> {
protected:
    BoardShot() : BoardTest(GetParam().width, GetParam().height) {}
    // The device facts follow from the width alone: 1536 gives the tablet, every other width the
    // phone. A new tablet size in the list below needs its width added here too.
    board::DeviceFacts device() const override { return GetParam().width == 1536 ? tabletFacts() : phoneFacts(); }
    void SetUp() override {
        BoardTest::SetUp();
        // The atlas is read from the source tree only when the registry does not hold it yet, so a
        // shot that finds it there skips the folder scan.
        if (!AtlasRegistry::get("board_atlas")) AtlasRegistry::loadFolders(std::string(SUMLACE_SOURCE_DIR) + "/assets/atlas");
    }
    void TearDown() override {
        // The theme belongs to a singleton that outlives the test. Without this reset a dark shot
        // would leave the next test in the dark theme.
        ThemeManager::Instance().changeTheme(Theme::LightMode);
        BoardTest::TearDown();
    }

    // Some numbers right, one wrong, a blank selected, a couple of minutes on the clock.
    void playMidGame() {
        startGenerated(2, 2024);
        useDailyRules("Daily_20260101");
        const auto all = blanks();
        // Integer arithmetic picks how many blanks are filled: 12 blanks give 12 * 2 / 5 = 4, so
        // indexes 0 to 3 get their own answer and index 4 is left for the wrong number.
        for (size_t i = 0; i < all.size() * 2 / 5; ++i) dragTileOnto(freeTile(all[i]->getValue()), all[i]);
        GridItem* target = all[all.size() * 2 / 5];
        // The first unused tile whose value differs from the target's answer is dropped there. The
        // break matters, since one wrong number is wanted and a second drop would disturb it.
        for (GridItem* t : tiles())
            if (!t->getOptionUse() && t->getValue() != target->getValue()) {
                dragTileOnto(t, target);
                break;
            }
        board().onClickSort();
        // The second to last blank lies beyond the filled ones, so the selection shows on an empty
        // cell. This needs a board with at least two blanks.
        tapCell(all[all.size() - 2]);
        h().advanceSeconds(134.f, 0.1f);
        // These texts are written straight to the labels after the clock has run, so the picture
        // shows them whatever the board itself had counted.
        board().difficultLabel->setText("Medium");
        board().mistakeLabel->setText("Mistakes 1/3");
    }

    PixelBuffer shoot(const std::string& name) {
        return shootScene(h().scene(), GetParam().width, GetParam().height, name + ".png");
    }

    Color at(const PixelBuffer& px, Vec3 world) {
        const Vec2 s = h().canvasComponent().worldToScreen(world.xy());
        // Screen y grows upwards while pixel rows count from the top, hence the flip: at height
        // 1920 a screen y of 0 reads row 1919.
        return px.at(static_cast<int>(s.x), GetParam().height - 1 - static_cast<int>(s.y));
    }
};

// Each channel may differ by 12 steps of 255, which leaves room for blending and rounding. Alpha
// is not compared.
bool near(Color a, Color b, float tol = 12 / 255.f) {
    return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol;
}

} // namespace

TEST_P(BoardShot, MediumBoardMidGame) {
    const Shot s = GetParam();
    // The theme is switched before the board is built. A light shot switches nothing and relies on
    // the light theme that TearDown restores.
    if (s.dark) ThemeManager::Instance().changeTheme(Theme::DarkMode);
    playMidGame();
    const std::string name = std::string("board_") + (s.dark ? "dark" : "light") + "_" + std::to_string(s.width) + "x" +
                             std::to_string(s.height);
    const PixelBuffer px = shoot(name);
    const BoardPalette& p = BoardPalette::of(s.dark);
    // The top left corner is the page background.
    EXPECT_TRUE(near(px.at(4, s.height / 2), p.background)) << "background follows the theme";
    // A fixed number cell's face (beside its number) is the theme's cell colour.
    for (int r = 0; r < board().matrixLength(); ++r)
        for (int c = 0; c < board().matrixLength(); ++c) {
            GridItem* g = cell(r, c);
            if (!g || g->face() != GridItem::Face::Know) continue;
            const Vec3 w = g->node()->position();
            // The probe sits 34% of the side left of and above the centre, clear of the number.
            // Dividing by 100 turns the side into world units: a side of 150 gives 0.51.
            const float off = g->getSideLength() * 0.34f / 100.f;
            EXPECT_TRUE(near(at(px, {w.x - off, w.y + off, 0}), p.cell)) << g->node()->name();
            // One fixed cell is enough for each shot, so the search stops at the first.
            return;
        }
}

INSTANTIATE_TEST_SUITE_P(Screens, BoardShot,
                         ::testing::Values(Shot{1080, 1920, false}, Shot{1080, 1920, true}, Shot{1536, 2048, false},
                                           Shot{1536, 2048, true}),
                         [](const auto& info) {
                             // Test names within a suite must differ, and theme plus width is
                             // enough for that here, as in Dark1080 and Light1536.
                             return std::string(info.param.dark ? "Dark" : "Light") + std::to_string(info.param.width);
                         });
