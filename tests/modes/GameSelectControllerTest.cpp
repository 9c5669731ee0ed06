// The difficulty chooser: the game starts only once the chooser has gone, and only for a
// difficulty button.
#include "GameFixture.h"
#include "foundation/core/LocalStorage.h"
#include "foundation/ui/guide/GuideUtil.h"
#include "modes/popups/GameSelectController.h"
#include "progress/statistics/StatisticsManager.h"

namespace sl::test {
namespace {

// The tests open the chooser over the home page, choose or dismiss, step time by hand, and then
// read the statistics' count of games entered, the board, and the ordered `calls` list.
// openChooser empties `calls` once the popup has slid in, so what is found there later comes from
// the choice itself. Checks fall both inside and after the close animation, as the start of a game
// has to wait for it.
class GameSelectTest : public GameTest {
protected:
    GameSelectController* openChooser() {
        GuideUtil::SetGuideFinished(GuideStep::GuideStart); // a returning player: no tutorial board
        loadHome();
        tapPath("SceneLayer/HomePage/mainNode/Views/HomeView/centerRoot/btnRoot/newGameNode/BtnPlay");
        auto* popup = ui().FindUI<GameSelectController>();
        EXPECT_NE(popup, nullptr);
        h().advanceSeconds(0.5f); // slide-in
        calls.clear();
        return popup;
    }
    // Classic games entered at the difficulty, as the statistics count them.
    static int entered(int difficult) { return StatisticsManager::Instance().getClassicLevel(difficult); }
    // Matches on the prefix alone, as more text follows it in the call. With no entry the -1 makes
    // the EXPECT_LT on the interstitial's index fail, since no found index is below -1.
    int firstLevelEnter() const {
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i].rfind("level_enter ", 0) == 0) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(GameSelectTest, HardStartsDifficultyThreeOnlyAfterTheCloseAnimation) {
    auto* popup = openChooser();
    ASSERT_NE(popup, nullptr);
    tap(popup->node()->find("Sheet/BtnHard"));
    EXPECT_EQ(entered(3), 0);
    h().advanceSeconds(0.15f);
    EXPECT_EQ(entered(3), 0) << "still sliding away";
    EXPECT_NE(ui().FindUI<GameSelectController>(), nullptr);
    h().advanceSeconds(0.4f);
    EXPECT_EQ(ui().FindUI<GameSelectController>(), nullptr);
    EXPECT_EQ(entered(3), 1);
    EXPECT_LT(indexOf("interstitial main_click_play"), firstLevelEnter());
    EXPECT_EQ(board->difficult(), 3);
    EXPECT_EQ(board->gameKey(), "normal");
}

TEST_F(GameSelectTest, ClosingWithoutAChoiceStartsNothing) {
    struct Case {
        const char* how;
    } cases[] = {{"close button"}, {"back key"}};
    for (const Case& c : cases) {
        auto* popup = openChooser();
        ASSERT_NE(popup, nullptr) << c.how;
        if (std::string(c.how) == "back key") h().pressBack();
        else tap(popup->node()->find("Sheet/BtnClose"));
        h().advanceSeconds(1.f);
        EXPECT_EQ(ui().FindUI<GameSelectController>(), nullptr) << c.how;
        EXPECT_FALSE(has("interstitial main_click_play")) << c.how;
        for (int d = 1; d <= 4; ++d) EXPECT_EQ(entered(d), 0) << c.how;
        EXPECT_FALSE(board->node()->activeSelf()) << c.how;
        // Each pass of openChooser loads a new home page and board. The old pair goes first, or
        // the path lookup from the root could still reach the old page's button.
        game->node()->destroy();
        board->node()->destroy();
        h().frame();
    }
}

TEST_F(GameSelectTest, ASecondTapWhileClosingDoesNotChangeTheChoice) {
    auto* popup = openChooser();
    ASSERT_NE(popup, nullptr);
    Node* easy = popup->node()->find("Sheet/BtnEasy");
    // The three choices arrive with no time passing between them, by handler, by tap and by
    // handler again, so a later one must be dropped on both routes.
    popup->onClickHard();
    tap(easy);
    popup->onClickExpert();
    h().advanceSeconds(1.f);
    EXPECT_EQ(entered(3), 1);
    EXPECT_EQ(entered(1), 0);
    EXPECT_EQ(entered(4), 0);
}

TEST_F(GameSelectTest, EveryDifficultyButtonStartsItsNumber) {
    const char* buttons[] = {"BtnEasy", "BtnMedium", "BtnHard", "BtnExpert"};
    loadHome();
    for (int d = 1; d <= 4; ++d) {
        game->onClickNewGame();
        h().advanceSeconds(0.5f);
        auto* popup = ui().FindUI<GameSelectController>();
        ASSERT_NE(popup, nullptr);
        // Difficulties count from 1 and the array from 0: d = 3 taps buttons[2], BtnHard.
        tap(popup->node()->find(std::string("Sheet/") + buttons[d - 1]));
        h().advanceSeconds(0.5f);
        EXPECT_EQ(entered(d), 1) << buttons[d - 1];
    }
}

} // namespace
} // namespace sl::test
