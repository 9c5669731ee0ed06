// A board can come from a screen other than the main screen (as from the daily calendar or the
// post-card screen): the board fades that screen out as it comes in, and hands itself back to
// it when it is won and the player goes home, or when it is left by the back button. The main
// screen is never told. Each entry point starts its mode's board: its key, its difficulty, what
// it shows, and its save restored the next time.
#include <sstream>

#include "GameSceneFixture.h"

#include "board/IBoardScreen.h"
#include "modes/EndlessMode.h"
#include "modes/ModeFactory.h"

namespace sl::test {
namespace {

// A bare screen over the home page: it notes what its boards tell it, and hides its board when
// the board comes home, as a screen does.
class SideScreen : public ComponentOf<SideScreen>, public IBoardScreen {
public:
    std::vector<std::string> calls;
    Ref<MathController> board;

    std::string typeName() const override { return "SideScreen"; }
    IModeSource& modes() override { return _modes; }
    void fadeOut(float seconds) override { note("fadeOut", seconds); }
    void fadeIn(float seconds) override { note("fadeIn", seconds); }
    void onHome() override {
        calls.push_back("onHome");
        if (board) board->node()->setActive(false);
    }
    void hideMergeMain() override {
        calls.push_back("hideMergeMain");
        if (board) board->node()->setActive(false);
    }

private:
    void note(const char* what, float seconds) {
        std::ostringstream s;
        s << what << ' ' << seconds;
        calls.push_back(s.str());
    }
    ModeFactory _modes;
};

class BoardScreen : public GameSceneTest {
protected:
    SideScreen* openSideScreen() {
        Node* n = Node::create("SideScreen", _scene.root());
        auto* screen = n->addComponent<SideScreen>();
        screen->board = Ref<MathController>(board());
        return screen;
    }
    bool mainScreenShown() const { return game()->mainNode->activeInHierarchy(); }
};

TEST_F(BoardScreen, AWonBoardHandsItselfBackToTheScreenItCameFrom) {
    SideScreen* screen = openSideScreen();
    board()->startNewGame(screen, 1);
    _h->advanceSeconds(1.5f);
    ASSERT_TRUE(board()->node()->activeInHierarchy());
    ASSERT_TRUE(board()->isRunning());
    EXPECT_EQ(board()->screen().get(), screen);
    EXPECT_EQ(screen->calls, std::vector<std::string>{"fadeOut 0.3"});

    solve();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(board()->isWon());
    _h->advanceSeconds(1.2f);
    auto* result = UIManager::Instance()->FindUI<LevelCompleteController>();
    ASSERT_NE(result, nullptr) << "the classic result screen opens over the won board";
    tapPath(result->node(), "Screen/Content/Root/BottomNode/BtnHome");
    _h->advanceSeconds(2.f);
    EXPECT_EQ(UIManager::Instance()->FindUI<LevelCompleteController>(), nullptr);
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"fadeOut 0.3", "onHome"}));
    EXPECT_FALSE(board()->node()->activeSelf()) << "the board went back to its screen";
    EXPECT_TRUE(mainScreenShown()) << "the main screen was never faded for a board it did not start";
}

TEST_F(BoardScreen, ABoardLeftByTheBackButtonFadesItsScreenIn) {
    SideScreen* screen = openSideScreen();
    board()->startNewGame(screen, 1);
    _h->advanceSeconds(1.5f);
    ASSERT_TRUE(board()->node()->activeInHierarchy());
    tapPath(board()->node(), "TopImage/BackButton");
    _h->advanceSeconds(1.f);
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"fadeOut 0.3", "fadeIn 0.5"}));
    EXPECT_FALSE(board()->node()->activeSelf());
    EXPECT_TRUE(mainScreenShown());
}

// A screen destroyed while its board plays is gone for the board too: leaving tells no one.
TEST_F(BoardScreen, ABoardOutlivingItsScreenLeavesWithoutIt) {
    SideScreen* screen = openSideScreen();
    board()->startNewGame(screen, 1);
    _h->advanceSeconds(1.5f);
    screen->node()->destroy();
    EXPECT_FALSE(board()->screen());
    board()->onClickBack();
    _h->advanceSeconds(1.f);
    EXPECT_FALSE(board()->node()->activeSelf());
}

struct ModeCase {
    const char* name;
    std::function<void(MathController&, SideScreen*)> start;
    std::string key;
    int levelType;
    bool clock, mistakes, endless;
};

class BoardScreenModes : public BoardScreen, public ::testing::WithParamInterface<ModeCase> {
protected:
    // The endless board's parts, which the board's layout does not have yet.
    void start(const ModeCase& c) {
        board()->endlessNode = Ref<Node>(Node::create("EndlessView", board()->node()));
        board()->endlessTitleNode = Ref<Node>(Node::create("EndlessTitle", board()->node()));
        c.start(*board(), openSideScreen());
        _h->advanceSeconds(1.5f);
    }
};

TEST_P(BoardScreenModes, EntryPointStartsItsModesBoardAndRestoresItsSave) {
    const ModeCase& c = GetParam();
    const int started = StatisticsManager::Instance().getStartLevelsByType(c.levelType);
    start(c);
    ASSERT_TRUE(board()->node()->activeInHierarchy());
    EXPECT_EQ(board()->gameKey(), c.key);
    EXPECT_EQ(board()->levelType(), c.levelType);
    EXPECT_EQ(board()->timeView->activeSelf(), c.clock);
    EXPECT_EQ(board()->mistakeLabel->node()->activeSelf(), c.mistakes);
    EXPECT_EQ(board()->endlessNode->activeSelf(), c.endless);
    EXPECT_EQ(board()->endlessTitleNode->activeSelf(), c.endless);
    if (c.levelType == 1) EXPECT_EQ(board()->difficult(), LocalStorage::GetInt("Daily_20260101")) << "the day's drawn difficulty";
    if (c.levelType == 2) {
        EXPECT_EQ(board()->difficult(), 2);
        EXPECT_EQ(StatisticsManager::Instance().getStartLevelsByType(2), started + 1);
    }
    if (c.levelType == 3) EXPECT_EQ(board()->difficult(), EndlessMode::getEndlessDifficult(0));
    const int difficult = board()->difficult();
    const std::vector<int> values = valuesOf();
    ASSERT_FALSE(LocalStorage::GetString(c.key).empty()) << "saved as it started";

    restart();
    start(c);
    EXPECT_EQ(board()->gameKey(), c.key);
    EXPECT_EQ(board()->difficult(), difficult);
    EXPECT_EQ(valuesOf(), values) << "the saved board, not a new one";
    EXPECT_EQ(board()->endlessNode->activeSelf(), c.endless);
}

INSTANTIATE_TEST_SUITE_P(
    FromASideScreen, BoardScreenModes,
    ::testing::Values(
        ModeCase{"Daily", [](MathController& b, SideScreen* s) { b.startDailyChallenge(s, "Daily_20260101", 0); },
                 "DailyMapDataDaily_20260101", 1, true, true, false},
        ModeCase{"PostCard", [](MathController& b, SideScreen* s) { b.startPostCardGame(s, 3, "cards", 1, 2, 2); },
                 "cards_3_1_2", 2, true, false, false},
        ModeCase{"Endless", [](MathController& b, SideScreen* s) { b.startEndlessGame(s); }, "endless", 3, false, false,
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace sl::test
