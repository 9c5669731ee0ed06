// The endless popups on their own: the stage clear's records at opening and its 1.2 s wait, the
// submit question's auto-submit switch and tip, the continue question answering only after its
// close animation, the life lost answering at destruction, the final result clearing the run;
// and each popup drawn at 1080 x 1920 and 1536 x 2048 in both themes (screenshots/endless_*.png),
// every panel on the screen.
#include <gtest/gtest.h>

#include "ResultScreenFixture.h"
#include "foundation/core/LocalStorage.h"
#include "foundation/look/ThemeManager.h"
#include "modes/endless/EndlessCompleteController.h"
#include "modes/endless/EndlessContinueController.h"
#include "modes/endless/EndlessDesController.h"
#include "modes/endless/EndlessFailedController.h"
#include "modes/endless/EndlessStageCompleteController.h"
#include "modes/endless/EndlessSubmitController.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/scene/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "progress/profile/ProfileManager.h"
#include "progress/statistics/StatisticsManager.h"
#include "testkit/RenderTestEnv.h"

using namespace sl;
using namespace sl::test;

namespace {

class EndlessPopups : public ResultScreenTest {
protected:
    ProfileManager& profile() { return ProfileManager::Instance(); }
    StatisticsManager& stats() { return StatisticsManager::Instance(); }
    // Uses EXPECT because a fatal assertion cannot stand in a function that returns a value. A
    // missing path is reported with its name and gives an empty text, so the caller's comparison
    // fails too instead of crashing. A node that is found must carry a Text.
    std::string textOf(UIBase* popup, const std::string& path) {
        Node* n = popup->node()->find(path);
        EXPECT_NE(n, nullptr) << path;
        return n ? n->getComponent<Text>()->text() : "";
    }
};

TEST_F(EndlessPopups, AStageClearRecordsTheStageAtOpening) {
    profile().endlessNewGame();
    profile().setEndlessStage(4);
    profile().setEndlessScore(80);
    LocalStorage::SetString("endless", "{}");
    LocalStorage::SetString("endlessEquation", "[]");
    // Read before the popup is created, because creating it already moves these counters; the
    // checks below compare against the values from before.
    const int startsBefore = stats().getStartLevelsByType(3);
    const int totalBefore = stats().getTotalStartLevels();
    const int levelBefore = profile().getCurLevel();
    board::MathInfo info;
    // The last argument is the points of the submit that cleared the stage: 80 stored plus 40
    // gives the 120 shown and stored. The label still shows stage 4, the one just cleared, while
    // storage already holds 5.
    auto* p = EndlessStageCompleteController::createAndPopup([] {}, 75, 2, 1, info, 40);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(textOf(p, "Panel/Stage/Value"), "4");
    EXPECT_EQ(textOf(p, "Panel/Score/Value"), "120") << "the submit's points counted with the clear";
    EXPECT_EQ(LocalStorage::GetInt("endlessStage"), 5);
    EXPECT_EQ(LocalStorage::GetInt("endlessScore"), 120);
    // The saved board and its equations belong to the cleared stage, so both keys must be gone as
    // soon as the popup opens.
    EXPECT_FALSE(LocalStorage::HasKey("endless"));
    EXPECT_FALSE(LocalStorage::HasKey("endlessEquation"));
    EXPECT_EQ(profile().getCurLevel(), levelBefore + 1);
    EXPECT_EQ(count("level_complete " + std::to_string(startsBefore) + " 3 75 2 0 1"), 1)
        << "the level id is the endless start count before the stage; difficulty level 0";
    EXPECT_EQ(stats().getStartLevelsByType(3), startsBefore + 1);
    EXPECT_EQ(stats().getTotalStartLevels(), totalBefore + 1);
}

TEST_F(EndlessPopups, NextWaits1_2sAndTheInterstitialIsAskedForThenUnpressed) {
    int next = 0;
    auto* p = EndlessStageCompleteController::createAndPopup([&] { ++next; }, 10, 1, 0, {}, 0);
    ASSERT_NE(p, nullptr);
    Node* btn = p->node()->find("Panel/BtnNext");
    // At 1.1 s the wait of 1.2 s is still running, so the tap is dropped and not kept for later.
    // The next step reaches 1.25 s, and the interstitial is asked for although no accepted press
    // has happened.
    h().advanceSeconds(1.1f);
    tap(btn);
    EXPECT_EQ(next, 0);
    EXPECT_FALSE(has("interstitial endless_complete"));
    h().advanceSeconds(0.15f);
    EXPECT_EQ(count("interstitial endless_complete"), 1);
    tap(btn);
    tap(btn);
    EXPECT_EQ(next, 1) << "Next acts once";
    // Leaves time for the close animation, after which the popup is no longer registered with the
    // UI manager.
    h().advanceSeconds(0.6f);
    EXPECT_EQ(ui().FindUI<EndlessStageCompleteController>(), nullptr);
    EXPECT_TRUE(played("fireworks"));
}

TEST_F(EndlessPopups, TheAutoSubmitSwitchStoresShowsItsTipAndLeavesTheQuestionOpen) {
    int yes = 0, no = 0;
    auto* p = EndlessSubmitController::createAndPopup([&] { ++yes; }, [&] { ++no; });
    ASSERT_NE(p, nullptr);
    h().advanceSeconds(0.5f);
    Node* tick = p->skipNode.get();
    CanvasGroup* tip = p->tipGroup.get();
    // Fatal, since both pointers are dereferenced from here on.
    ASSERT_TRUE(tick && tip);
    EXPECT_FALSE(tick->activeSelf());
    EXPECT_FALSE(tip->node()->activeSelf());

    tap(p->node()->find("Panel/Skip"));
    EXPECT_EQ(LocalStorage::GetInt("autoSubmit"), 1);
    EXPECT_TRUE(tick->activeSelf());
    EXPECT_TRUE(tip->node()->activeSelf());
    // Traces the tip from the tap: at 0.9 s it is still opaque, at 1.25 s it is 0.25 s into the
    // fade, and at 1.6 s it is past the end at 1.5 s and inactive.
    h().advanceSeconds(0.9f);
    EXPECT_FLOAT_EQ(tip->alpha(), 1.f) << "the tip stays 1 s";
    h().advanceSeconds(0.35f);
    EXPECT_LT(tip->alpha(), 1.f);
    EXPECT_TRUE(tip->node()->activeSelf()) << "then fades over 0.5 s";
    h().advanceSeconds(0.35f);
    EXPECT_FALSE(tip->node()->activeSelf());

    tap(p->node()->find("Panel/Skip"));
    EXPECT_EQ(LocalStorage::GetInt("autoSubmit"), 0);
    // Switches on again and waits just 0.3 s, so the tip is still in its opaque second when the
    // next tap switches off. That proves that switching off cuts the tip short instead of letting
    // it fade.
    tap(p->node()->find("Panel/Skip"));
    h().advanceSeconds(0.3f);
    ASSERT_TRUE(tip->node()->activeSelf());
    tap(p->node()->find("Panel/Skip"));
    EXPECT_EQ(LocalStorage::GetInt("autoSubmit"), 0);
    EXPECT_FALSE(tick->activeSelf()) << "off hides both at once";
    EXPECT_FALSE(tip->node()->activeSelf());
    EXPECT_NE(ui().FindUI<EndlessSubmitController>(), nullptr) << "the board still waits for yes or no";
    EXPECT_EQ(yes + no, 0);

    // Both buttons are tapped with no time in between; the second tap must be ignored although the
    // popup may still be closing.
    tap(p->node()->find("Panel/Buttons/BtnYes"));
    tap(p->node()->find("Panel/Buttons/BtnNo"));
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 0) << "the first answer stands";
}

TEST_F(EndlessPopups, TheContinueQuestionAnswersAfterItsCloseAnimationOnly) {
    profile().endlessNewGame();
    profile().setEndlessStage(6);
    // Each row holds a way out and the answers expected from it. Continue answers true and New
    // answers false, while Close and the back key leave without calling back, so the caller must
    // not count on an answer.
    const struct {
        const char* button; // empty: the back key
        std::vector<bool> answers;
    } cases[] = {{"Panel/BtnContinue", {true}}, {"Panel/BtnNew", {false}}, {"Panel/BtnClose", {}}, {"", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        std::vector<bool> answers;
        auto* p = EndlessContinueController::createAndPopup([&](bool keep) { answers.push_back(keep); });
        ASSERT_NE(p, nullptr);
        h().advanceSeconds(0.6f);
        EXPECT_EQ(textOf(p, "Panel/Stage"), "Stage 6");
        if (*c.button) {
            tap(p->node()->find(c.button));
            // A second press during the close animation. It must neither add a false after
            // Continue's true nor turn a plain Close into an answer.
            tap(p->node()->find("Panel/BtnNew"));
        } else {
            h().pressBack();
        }
        EXPECT_TRUE(answers.empty()) << "nothing before the close animation has ended";
        // Long enough for the close animation to end, which is when the answer is delivered and
        // the popup disappears.
        h().advanceSeconds(1.f);
        EXPECT_EQ(answers, c.answers);
        EXPECT_EQ(ui().FindUI<EndlessContinueController>(), nullptr);
    }
    EXPECT_EQ(profile().getEndlessStage(), 6) << "the run is untouched";
}

TEST_F(EndlessPopups, TheLifeLostAnswersWhenDestroyedAndRefusesTheBackKey) {
    std::vector<bool> answers;
    auto* p = EndlessFailedController::createAndPopup([&](bool keepOn) { answers.push_back(keepOn); });
    ASSERT_NE(p, nullptr);
    h().advanceSeconds(0.6f);
    // The back key is pressed after the opening animation has had time to finish, and the wait
    // that follows would let a close complete, so a popup that is still found really refused the
    // key.
    h().pressBack();
    h().advanceSeconds(0.6f);
    ASSERT_NE(ui().FindUI<EndlessFailedController>(), nullptr) << "left only through its buttons";
    // Give up comes first, so its false is the one answer delivered; the later Continue changes
    // nothing. The list stays empty until the popup is gone.
    tap(p->node()->find("Panel/BtnGiveUp"));
    tap(p->node()->find("Panel/BtnContinue"));
    EXPECT_TRUE(answers.empty());
    h().advanceSeconds(1.f);
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(EndlessPopups, TheFinalResultShowsTheBestsThenClearsTheRun) {
    profile().endlessNewGame();
    profile().setEndlessStage(9);
    // The higher score is set first so that the best and the current score differ: the run ends at
    // 90 while the best keeps 250. With equal values a mix-up of the two columns would go
    // unnoticed.
    profile().setEndlessScore(250);
    profile().setEndlessScore(90); // the best stays 250
    std::vector<bool> answers;
    auto* p = EndlessCompleteController::createAndPopup([&](bool newGame) { answers.push_back(newGame); });
    ASSERT_NE(p, nullptr);
    // The labels are read after the popup has opened, when the run is already cleared, so they
    // must have been filled before the reset. The event likewise carries stage 9 and score 90,
    // followed by the bests 9 and 250.
    EXPECT_EQ(textOf(p, "Panel/This/Stage/Value"), "9");
    EXPECT_EQ(textOf(p, "Panel/This/Score/Value"), "90");
    EXPECT_EQ(textOf(p, "Panel/Best/Stage/Value"), "9");
    EXPECT_EQ(textOf(p, "Panel/Best/Score/Value"), "250");
    EXPECT_EQ(count("endless_compete 9 90 9 250"), 1);
    // Opening the result resets the run: the stage reads 0 and the lives are back at 3, before any
    // button is pressed.
    EXPECT_EQ(LocalStorage::GetInt("endlessStage"), 0);
    EXPECT_EQ(LocalStorage::GetInt("lifeCount"), 3);
    h().advanceSeconds(0.6f);
    tap(p->node()->find("Panel/BtnHome"));
    // Unlike the continue question, this popup answers at once, without waiting for its close
    // animation.
    EXPECT_EQ(answers, std::vector<bool>{false}) << "answered at the press";
    tap(p->node()->find("Panel/BtnNew"));
    EXPECT_EQ(answers, std::vector<bool>{false}) << "once";
}

// --- pictures ---

struct ShotCase {
    // Used both in the picture's file name and as the test name, so it must be unique and made of
    // letters, digits and underscores.
    const char* name;
    int width, height;
    bool tablet, dark;
};
// GoogleTest finds this by argument lookup and prints the short name in its reports instead of the
// raw bytes of the struct.
void PrintTo(const ShotCase& c, std::ostream* os) { *os << c.name; }

class EndlessPopupShots : public EndlessPopups, public ::testing::WithParamInterface<ShotCase> {
protected:
    // Set in the constructor because the base SetUp reads the size when it builds the scene.
    // GoogleTest makes the parameter available before the fixture is constructed.
    EndlessPopupShots() {
        screenWidth = GetParam().width;
        screenHeight = GetParam().height;
        tablet = GetParam().tablet;
    }
    void SetUp() override {
        EndlessPopups::SetUp();
        // The registry is shared by the tests of a process, so the folders are loaded only while
        // result_atlas is not registered yet.
        if (!AtlasRegistry::get("result_atlas"))
            AtlasRegistry::loadFolders(std::string(SUMLACE_SOURCE_DIR) + "/assets/atlas");
        if (GetParam().dark) ThemeManager::Instance().changeTheme(Theme::DarkMode);
        profile().endlessNewGame();
        profile().setEndlessStage(12);
        profile().setEndlessScore(480);
    }
    // The theme lives in a singleton, so a dark case would otherwise leak into the tests that
    // follow. It is put back before the base tears the world down.
    void TearDown() override {
        ThemeManager::Instance().changeTheme(Theme::LightMode);
        EndlessPopups::TearDown();
    }
    // The fatal check leaves just this helper, so one popup that fails to open does not stop the
    // others from being drawn. The 0.8 s let the opening animation settle, so the panel is
    // measured at rest.
    void shootAndCheck(UIBase* popup, const std::string& name) {
        ASSERT_NE(popup, nullptr);
        h().advanceSeconds(0.8f);
        shootScene(h().scene(), screenWidth, screenHeight, "endless_" + name + "_" + GetParam().name + ".png");
        const Rect panel = mainRoot()->getComponent<Canvas>()->screenRect(*popup->node()->find("Panel"));
        EXPECT_GE(panel.x, 0.f) << name;
        EXPECT_GE(panel.y, 0.f) << name;
        EXPECT_LE(panel.xMax(), static_cast<float>(screenWidth)) << name;
        EXPECT_LE(panel.yMax(), static_cast<float>(screenHeight)) << name;
        // Closed and given 1 s to go, so that it does not show up in the next popup's picture.
        popup->Close();
        h().advanceSeconds(1.f);
    }
};

// The order matters. The stage clear moves the stored run from stage 12 to 13 and from 480 to 510
// points, and the final result clears the run, so it comes last. The auto-submit setting is stored
// first so that the submit question is drawn with its tick.
TEST_P(EndlessPopupShots, EachPopupIsOnTheScreen) {
    shootAndCheck(EndlessContinueController::createAndPopup([](bool) {}), "continue");
    shootAndCheck(EndlessDesController::createAndPopup(), "des");
    LocalStorage::SetInt("autoSubmit", 1);
    shootAndCheck(EndlessSubmitController::createAndPopup([] {}, [] {}), "submit");
    shootAndCheck(EndlessFailedController::createAndPopup([](bool) {}), "failed");
    shootAndCheck(EndlessStageCompleteController::createAndPopup([] {}, 80, 2, 0, {}, 30), "clear");
    shootAndCheck(EndlessCompleteController::createAndPopup([](bool) {}), "complete");
}

INSTANTIATE_TEST_SUITE_P(Screens, EndlessPopupShots,
                         ::testing::Values(ShotCase{"phone", 1080, 1920, false, false},
                                           ShotCase{"phone_dark", 1080, 1920, false, true},
                                           ShotCase{"tablet", 1536, 2048, true, false},
                                           ShotCase{"tablet_dark", 1536, 2048, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
