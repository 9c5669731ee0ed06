// The first-run tutorial through the main screen: its three steps, solving it, and a skip at
// every moment, each ending once with the how-to-play popup over a paused first easy game.
#include "TutorialFixture.h"

#include "foundation/core/LocalStorage.h"
#include "progress/profile/ProfileManager.h"
#include "foundation/ui/guide/GuideUtil.h"
#include "foundation/ui/guide/UIGuider.h"
#include "modes/popups/TutorialController.h"

using namespace sl;
using namespace sl::test;

namespace {

// A null node counts as inactive, and so does a node that is itself on but sits under an inactive
// parent.
bool active(Node* n) { return n && n->activeInHierarchy(); }

} // namespace

// Starts each test with the tutorial already open. The step helpers build on one another: solve()
// runs stepThree(), which runs stepTwo(), so a test calls just one of them, from the start.
class Tutorial : public TutorialTest {
protected:
    void SetUp() override {
        TutorialTest::SetUp();
        launch();
    }

    // Asking for the mask may create it, so the result says nothing about whether a guide is
    // showing; callers pass the node to active() for that.
    Node* rectMask() {
        GuideMaskController* m = UIGuider::Instance().GetOrCreateMaskGuide();
        return m && m->rectMask ? m->rectMask->node() : nullptr;
    }
    Node* arrowOverlay() {
        GuideArrowController* a = UIGuider::Instance().GetOrCreateArrowGuide();
        return a ? a->node() : nullptr;
    }
    // The mask comes up 0.1 s after the start, so the wait of 0.15 s puts it in place before the
    // blank is tapped.
    void stepTwo() {
        h().advanceSeconds(0.15f);
        tapCell(cell(3, 3));
    }
    // Tile 0 carries the 3 that the selected blank needs. The half second lets it reach the cell
    // but ends before the drag hand is expected.
    void stepThree() {
        stepTwo();
        tap(tile(0)->node());
        h().advanceSeconds(0.5f);
    }
    // By now 1.1 s have passed since the first number was tapped, so the hand is showing. Dropping
    // the 10 fills the last blank, and the popup is still 0.2 s away when this returns.
    void solve() {
        stepThree();
        h().advanceSeconds(0.6f);
        dragTileOnto(tile(1), cell(3, 5));
    }
    // The tutorial ended once: one popup over the first easy game, paused, guide gone.
    void expectEndedOnce() {
        EXPECT_EQ(popupsOf("TutorialController"), 1);
        EXPECT_TRUE(GuideUtil::IsGuideFinished(GuideStep::GuideStart));
        EXPECT_FALSE(UIGuider::Instance().inGuide());
        EXPECT_FALSE(board().isGuide());
        EXPECT_EQ(board().guideStep(), 0);
        // The tutorial's board is 7 wide, so 11 shows that it was replaced by the real game's
        // board.
        EXPECT_EQ(board().matrixLength(), 11);
        EXPECT_EQ(board().difficult(), 1);
        EXPECT_EQ(board().gameKey(), "normal");
        EXPECT_FALSE(board().isRunning());
        // The statistics count the game as soon as it is set up behind the popup, while its
        // "level_enter" call is recorded only when the popup closes.
        EXPECT_EQ(classicEnters(1), 1);
        EXPECT_EQ(ProfileManager::Instance().getCurLevel(), 1) << "the tutorial counts no level";
        EXPECT_FALSE(active(board().guideView.get()));
        EXPECT_TRUE(active(board().mathTop.get()));
        EXPECT_TRUE(active(board().optionTop.get()));
        EXPECT_FALSE(active(rectMask()));
        EXPECT_FALSE(active(arrowOverlay()));
    }
};

// Only the single frame from launch() has run here, so this is the state before any delayed guide
// step.
TEST_F(Tutorial, StartsOnItsSevenBoardInsteadOfTheHomePage) {
    ASSERT_TRUE(board().node()->activeSelf());
    EXPECT_TRUE(board().isGuide());
    EXPECT_EQ(board().matrixLength(), 7);
    ASSERT_NE(cell(3, 3), nullptr);
    // A blank reads -1 as its fill value until a number is placed, while getValue() already gives
    // the answer, here 3.
    EXPECT_EQ(cell(3, 3)->getFillValue(), -1);
    EXPECT_EQ(cell(3, 3)->getValue(), 3);
    EXPECT_EQ(cell(3, 5)->getValue(), 10);
    EXPECT_EQ(cell(1, 3)->getValue(), 2);
    EXPECT_EQ(cell(5, 3)->getValue(), 5);
    // Positions outside the puzzle's shape have no cell at all, and cellAt() gives null for them.
    EXPECT_EQ(cell(0, 0), nullptr);
    ASSERT_EQ(board().optionList().size(), 2u);
    EXPECT_EQ(tile(0)->getValue(), 3);
    EXPECT_EQ(tile(1)->getValue(), 10);
    EXPECT_EQ(board().trayLayout().side, 120);
    EXPECT_FALSE(active(board().mathTop.get()));
    EXPECT_FALSE(active(board().optionTop.get()));
    EXPECT_TRUE(active(board().guideView.get()));
    EXPECT_EQ(board().guideLabel->text(), "Tap the empty cell to select it.");
    EXPECT_EQ(count("level_enter 0 0 0 guide 0"), 1);
}

// Walks the whole tutorial in real order, checking the state on both sides of each delay.
TEST_F(Tutorial, ThreeStepsThenTheFirstEasyGame) {
    EXPECT_FALSE(UIGuider::Instance().inGuide()); // the mask comes 0.1 s later
    h().advanceSeconds(0.15f);
    EXPECT_TRUE(UIGuider::Instance().inGuide());
    EXPECT_TRUE(active(rectMask()));

    // A tap outside the hole does nothing.
    tapCell(cell(1, 3));
    EXPECT_EQ(board().guideStep(), 1);
    EXPECT_EQ(board().getSelectGrid(), nullptr);

    tapCell(cell(3, 3));
    EXPECT_EQ(board().guideStep(), 2);
    EXPECT_EQ(board().getSelectGrid(), cell(3, 3));
    EXPECT_EQ(soundCount("number_click"), 1);
    EXPECT_EQ(board().guideLabel->text(), "Now tap a number to place it there.");

    tap(tile(0)->node());
    EXPECT_EQ(board().guideStep(), 3);
    // After 0.4 s the number has landed and the mask is gone; the hand is checked 0.2 s later, at
    // 0.6 s after the tap.
    h().advanceSeconds(0.4f);
    EXPECT_EQ(cell(3, 3)->getFillValue(), 3);
    EXPECT_FALSE(active(rectMask()));
    GuideArrowController* arrow = UIGuider::Instance().GetOrCreateArrowGuide();
    h().advanceSeconds(0.2f);
    EXPECT_TRUE(arrow->isDragLooping());
    EXPECT_TRUE(active(arrow->node()));

    // The play timer ran for seconds without writing a time for the unset game key.
    h().advanceSeconds(2.5f);
    EXPECT_FALSE(LocalStorage::HasKey("_time"));
    EXPECT_FALSE(LocalStorage::HasKey("normal_time"));
    EXPECT_FALSE(LocalStorage::HasKey("normal"));

    dragTileOnto(tile(1), cell(3, 5));
    EXPECT_EQ(cell(3, 5)->getFillValue(), 10);
    // The completion is recorded at the drop itself, with no time advanced, whereas the popup
    // waits.
    EXPECT_EQ(count("level_complete 0 0 0 0 0 0"), 1);
    EXPECT_EQ(popupsOf("TutorialController"), 0); // 0.2 s later
    h().advanceSeconds(0.25f);
    expectEndedOnce();
    EXPECT_FALSE(LocalStorage::HasKey("_time"));

    // Closing the popup starts the first game's timer.
    h().advanceSeconds(1.f);
    auto* popup = ui().FindUI<TutorialController>();
    ASSERT_NE(popup, nullptr);
    tap(popup->node()->find("PanelHolder/Panel/BtnPlay"));
    h().advanceSeconds(1.f);
    EXPECT_TRUE(board().isRunning());
    EXPECT_EQ(count("level_enter 1 1 0 guide 0"), 1);
    EXPECT_EQ(popupsOf("TutorialController"), 0);
}

// Where the player is when the skip button is pressed.
struct SkipMoment {
    const char* name;
    int stage;   // 0 start, 1 step 1 mask up, 2 step 2, 3 step 3 before the drag hand, 4 with it, 5 solved
    float extra; // seconds waited at that stage before the skip
};

// Runs the same skip test once for each moment, on top of the launched tutorial and its step
// helpers.
class TutorialSkip : public Tutorial, public ::testing::WithParamInterface<SkipMoment> {};

TEST_P(TutorialSkip, EndsOnceAndNothingOfTheGuideComesBack) {
    const SkipMoment m = GetParam();
    // Stage 0 falls to the default and skips right after the launch frame, before the mask exists.
    switch (m.stage) {
    case 1: h().advanceSeconds(0.15f); break;
    case 2: stepTwo(); break;
    case 3:
        // stepThree() is not used here because its half second of waiting would pass the moment
        // when the number is still in flight.
        stepTwo();
        tap(tile(0)->node());
        break;
    // The waits add up to 0.6 s after the number was tapped, when the drag hand is already
    // looping.
    case 4: stepThree(); h().advanceSeconds(0.1f); break;
    case 5: solve(); break;
    default: break;
    }
    // For stage 3 an extra 0.35 s stops between the flight and the hand; for stage 5 an extra 0.1
    // s falls inside the 0.2 s before the popup, where both the solve and the skip could end the
    // tutorial.
    if (m.extra > 0) h().advanceSeconds(m.extra);
    tapSkip();
    // Past every delayed step and the end's own 0.2 s.
    h().advanceSeconds(1.5f);
    expectEndedOnce();
    // Nothing is recorded for the first game while its popup is still open.
    EXPECT_EQ(count("level_enter 1 1 0 guide 0"), 0);

    // The back key answers again: the popup closes and the game starts.
    h().pressBack();
    h().advanceSeconds(1.f);
    EXPECT_EQ(popupsOf("TutorialController"), 0);
    EXPECT_TRUE(board().isRunning());
    EXPECT_EQ(count("level_enter 1 1 0 guide 0"), 1);
    EXPECT_EQ(classicEnters(1), 1);
}

// The last argument turns each name into the test's suffix, so names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Moments, TutorialSkip,
                         ::testing::Values(SkipMoment{"BeforeTheFirstMask", 0, 0.f},
                                           SkipMoment{"StepOneMaskUp", 1, 0.f},
                                           SkipMoment{"StepTwo", 2, 0.f},
                                           SkipMoment{"StepThreeWhileTheThreeFlies", 3, 0.f},
                                           SkipMoment{"StepThreeBeforeTheHand", 3, 0.35f},
                                           SkipMoment{"StepThreeWithTheHand", 4, 0.f},
                                           SkipMoment{"RightAfterSolving", 5, 0.f},
                                           SkipMoment{"TenthOfASecondAfterSolving", 5, 0.1f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Tutorial, SkipOutsideTheTutorialDoesNothing) {
    tapSkip();
    h().advanceSeconds(1.f);
    ASSERT_EQ(popupsOf("TutorialController"), 1);
    // The handler is called directly because the guide view with its button is hidden by now.
    board().onClickSkip();
    h().advanceSeconds(1.f);
    EXPECT_EQ(popupsOf("TutorialController"), 1);
    EXPECT_EQ(classicEnters(1), 1);
}

TEST_F(Tutorial, TheSettingsEntryOpensThePopupWithoutAnAction) {
    tapSkip();
    h().advanceSeconds(1.f);
    h().pressBack();
    h().advanceSeconds(1.f);
    ASSERT_TRUE(board().isRunning());
    // The count is kept from before the popup opens, so the last check proves that closing it
    // records no second entry.
    const int enters = count("level_enter 1 1 0 guide 0");
    ASSERT_NE(TutorialController::createAndPopup(nullptr), nullptr);
    h().advanceSeconds(0.5f);
    h().pressBack();
    h().advanceSeconds(1.f);
    EXPECT_EQ(popupsOf("TutorialController"), 0);
    EXPECT_TRUE(board().isRunning());
    EXPECT_EQ(count("level_enter 1 1 0 guide 0"), enters);
}

// On every screen shape the guide's text box leaves the cells it talks about in view.
struct ScreenShape {
    const char* name;
    int width, height;
    bool tablet, longScreen;
};

// Derives from TutorialTest and not from Tutorial, because the screen values must be set before
// the base SetUp builds the harness and the device from them.
class TutorialShape : public TutorialTest, public ::testing::WithParamInterface<ScreenShape> {
protected:
    void SetUp() override {
        screenWidth = GetParam().width;
        screenHeight = GetParam().height;
        tablet = GetParam().tablet;
        longScreen = GetParam().longScreen;
        TutorialTest::SetUp();
        launch();
    }
};

namespace {

// A node's rectangle in world space (x0, y0, x1, y1).
std::array<float, 4> worldBox(Node* n) {
    const auto c = n->worldCorners();
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

} // namespace

TEST_P(TutorialShape, TheGuideTextCoversNoCell) {
    h().advanceSeconds(0.3f);
    Node* box = board().guideLabel ? board().guideLabel->node()->parent() : nullptr;
    ASSERT_TRUE(active(box));
    const auto b = worldBox(box);
    const auto panel = worldBox(board().mathContent->parent());
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c) {
            GridItem* item = cell(r, c);
            // The puzzle leaves gaps in its 7 x 7 grid.
            if (!item) continue;
            const auto g = worldBox(item->rootNode ? item->rootNode.get() : item->node());
            // World y grows upwards, so this asks that the cell's top edge lies below the text
            // box's bottom edge.
            EXPECT_LT(g[3], b[1]) << "cell " << r << "," << c << " reaches under the guide text";
            // The small tolerance absorbs float rounding for cells that sit exactly on the panel's
            // edge.
            EXPECT_GE(g[1], panel[1] - 1e-3f) << "cell " << r << "," << c << " left the board's panel";
        }
}

// Both tablets have the 3:4 shape, so each gives a device screen of 960 x 1280 and only the pixel
// count differs.
INSTANTIATE_TEST_SUITE_P(Screens, TutorialShape,
                         ::testing::Values(ScreenShape{"phone", 1080, 1920, false, false},
                                           ScreenShape{"longPhone", 1080, 2340, false, true},
                                           ScreenShape{"tablet", 1536, 2048, true, false},
                                           ScreenShape{"smallTablet", 768, 1024, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });
