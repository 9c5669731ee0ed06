// The day's board counts mistakes: the game-over popup comes at the third (not before, not
// after), a revive takes one back, a win is counted as one without mistakes only when none was
// made, a day whose save comes back solved is won, never declared lost, and a day whose save
// comes back damaged starts new at the day's difficulty.
#include "GameSceneFixture.h"

#include "modes/result/DailyChallengeCompleteController.h"
#include "modes/result/FailedController.h"
#include "testkit/FakeSeams.h"

namespace sl::test {
namespace {

class DailyMistakes : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // A revive video that is always at hand and always watched.
        auto ads = std::make_shared<FakeAds>([](std::string) {});
        ads->videoReady = true;
        Seams::setAds(ads);
    }

    void startDay() {
        const int64_t now = Clock::nowUtcMillis();
        if (_day.empty()) _day = DailyChallengeManager::dayKey(Clock::localTime(now));
        board()->startDailyChallenge(game(), _day, now);
        _h->advanceSeconds(1.5f);
        ASSERT_TRUE(board()->node()->activeInHierarchy());
        ASSERT_TRUE(board()->isDailyChallenge());
    }
    std::string saveKey() const { return std::string(MathController::DAILY_MAP_KEY) + _day; }

    // A tray number that does not belong in the blank, placed there.
    void placeWrong(GridItem* blank) {
        ASSERT_NE(blank, nullptr);
        GridItem* wrong = nullptr;
        for (const auto& t : board()->optionList())
            if (t && !t->getOptionUse() && t->getValue() != blank->getValue()) wrong = t.get();
        ASSERT_NE(wrong, nullptr) << "a tray number that does not fit";
        tap(blank->button->node());
        tap(wrong->node());
        _h->advanceSeconds(0.45f);
    }
    // Whether a number in the blank completes one of its equations (only then is a mistake counted).
    bool completesAnEquation(const GridItem* blank) const {
        for (const auto& eq : board::Equation::findEquation(blank->getRow(), blank->getCol(), board()->gridMap())) {
            int open = 0;
            for (const auto& t : eq.tiles) open += t.value == 0 ? 1 : 0;
            if (open == 1) return true;
        }
        return false;
    }
    // Right numbers until a blank would complete an equation, then a wrong one there.
    void makeMistakes(int n) {
        for (int i = 0; i < n; ++i) {
            const int before = board()->mistakeCount();
            for (int guard = 0;; ++guard) {
                ASSERT_LT(guard, 200);
                auto blanks = openBlanks();
                ASSERT_GE(blanks.size(), 2u) << "blanks left to make a mistake in";
                auto it = std::find_if(blanks.begin(), blanks.end(), [&](GridItem* b) { return completesAnEquation(b); });
                if (it == blanks.end()) {
                    placeRight(blanks.back());
                    ASSERT_FALSE(HasFatalFailure());
                    continue;
                }
                placeWrong(*it);
                ASSERT_FALSE(HasFatalFailure());
                break;
            }
            ASSERT_EQ(board()->mistakeCount(), before + 1);
        }
    }
    FailedController* gameOver() const { return UIManager::Instance()->FindUI<FailedController>(); }
    std::string mistakeText() const { return board()->mistakeLabel->text(); }
    static bool endsWith(const std::string& s, const std::string& tail) {
        return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    }

    std::string _day;
};

TEST_F(DailyMistakes, GameOverComesExactlyAtTheThirdMistake) {
    startDay();
    makeMistakes(2);
    EXPECT_EQ(board()->mistakeCount(), 2);
    EXPECT_EQ(gameOver(), nullptr) << "two mistakes leave the board in play";
    makeMistakes(1);
    EXPECT_EQ(board()->mistakeCount(), 3);
    EXPECT_TRUE(endsWith(mistakeText(), "3/3")) << mistakeText();
    ASSERT_NE(gameOver(), nullptr) << "the third mistake ends the game";
    EXPECT_EQ(gameOver()->failType(), FailedController::DailyChallenge);
}

TEST_F(DailyMistakes, AReviveGivesOneMistakeBack) {
    startDay();
    makeMistakes(3);
    FailedController* popup = gameOver();
    ASSERT_NE(popup, nullptr);
    tapPath(popup->node(), "PanelHolder/Panel/BtnVideo");
    _h->advanceSeconds(0.6f);
    EXPECT_EQ(gameOver(), nullptr);
    EXPECT_EQ(board()->mistakeCount(), 2);
    EXPECT_TRUE(endsWith(mistakeText(), "2/3")) << mistakeText();
    EXPECT_EQ(board()->buildSaveJson()["mistake"], 2) << "the revive is saved";
    makeMistakes(1);
    EXPECT_NE(gameOver(), nullptr) << "the revived board is lost again at its next mistake";
}

TEST_F(DailyMistakes, ThePlayClockStopsUnderTheGameOverPopupAndARevivePlaysOn) {
    startDay();
    makeMistakes(3);
    FailedController* popup = gameOver();
    ASSERT_NE(popup, nullptr);
    const int atGameOver = board()->timeSecond();
    _h->advanceSeconds(5.f);
    EXPECT_EQ(board()->timeSecond(), atGameOver) << "no time runs while the player decides";
    EXPECT_FALSE(board()->isRunning());
    tapPath(popup->node(), "PanelHolder/Panel/BtnVideo");
    _h->advanceSeconds(3.f);
    EXPECT_TRUE(board()->isRunning()) << "the revive plays on: clock and input together";
    EXPECT_GE(board()->timeSecond(), atGameOver + 2);
    makeMistakes(1);
    EXPECT_NE(gameOver(), nullptr) << "the revived board takes moves again";
}

// A save of the day's board with the given mistakes, continued after a restart.
TEST_F(DailyMistakes, AWinCountsAsWithoutMistakesOnlyWhenNoneWasMade) {
    const struct {
        int mistakes;
        int withoutMistakes;
    } cases[] = {{0, 1}, {1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mistakes);
        LocalStorage::DeleteKey(saveKey());
        startDay();
        placeRight(openBlanks().front());
        auto save = json::parse(LocalStorage::GetString(saveKey()));
        ASSERT_TRUE(save);
        (*save)["mistake"] = c.mistakes;
        restart();
        LocalStorage::SetString(saveKey(), save->dump());
        const int before = LocalStorage::GetInt("dailyLevelWinNoMistake");
        const int winsBefore = LocalStorage::GetInt("dailyLevelWin");
        startDay();
        ASSERT_EQ(board()->mistakeCount(), c.mistakes);
        solve();
        ASSERT_TRUE(board()->isWon());
        EXPECT_EQ(LocalStorage::GetInt("dailyLevelWin"), winsBefore + 1);
        EXPECT_EQ(LocalStorage::GetInt("dailyLevelWinNoMistake"), before + c.withoutMistakes);
        _h->advanceSeconds(1.5f);
        restart();
    }
}

// A restored board with every blank right and three mistakes is a won day.
TEST_F(DailyMistakes, ARestoredSolvedBoardIsWonWithoutTheGameOverPopup) {
    startDay();
    placeRight(openBlanks().front());
    auto save = json::parse(LocalStorage::GetString(saveKey()));
    ASSERT_TRUE(save);
    solveSave(*save);
    (*save)["mistake"] = 3;
    quit();
    launch();
    LocalStorage::SetString(saveKey(), save->dump());

    startDay();
    EXPECT_EQ(gameOver(), nullptr) << "a solved board is not lost";
    EXPECT_TRUE(board()->isWon());
    EXPECT_NE(UIManager::Instance()->FindUI<DailyChallengeCompleteController>(), nullptr);
    EXPECT_EQ(gameOver(), nullptr);
}

// A damaged save is set aside and the day starts new: counted as entered, at the day's drawn
// difficulty, with no mistakes carried over.
TEST_F(DailyMistakes, ADamagedSaveStartsTheDayNewAtItsDifficulty) {
    startDay();
    makeMistakes(1);
    const int difficult = board()->difficult();
    const int entered = StatisticsManager::Instance().getDailyLevel();
    quit();
    launch();
    LocalStorage::SetString(saveKey(), "{\"map\": 7}");

    startDay();
    EXPECT_EQ(LocalStorage::GetString(saveKey() + "_rejected"), "{\"map\": 7}");
    EXPECT_EQ(StatisticsManager::Instance().getDailyLevel(), entered + 1) << "a new day's board is counted";
    EXPECT_EQ(board()->difficult(), difficult);
    EXPECT_EQ(board()->mistakeCount(), 0);
    EXPECT_FALSE(openBlanks().empty()) << "a new board to play";
}

} // namespace
} // namespace sl::test
