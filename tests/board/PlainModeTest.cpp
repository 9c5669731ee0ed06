// A board plays only the mode it is given. An entry point with no screen to ask for its mode
// starts nothing and says so; it never falls back to a classic game. The plain mode, given
// outright, is a board that saves under its key.
#include <gtest/gtest.h>

#include <functional>

#include "BoardFixture.h"
#include "foundation/core/LocalStorage.h"
#include "platform/core/Log.h"

using namespace sl;
using namespace sl::test;

namespace {

// An entry is a name for the test and a call that starts a board. The same checks run after each
// of them.
struct Entry {
    const char* name;
    std::function<void(MathController&)> start;
};

class WithoutAMode : public BoardTest, public ::testing::WithParamInterface<Entry> {};

TEST_P(WithoutAMode, EntryPointStartsNothingAndLogsAnError) {
    board().setGameKey("normal");
    LogCapture log;
    GetParam().start(board());
    settle();
    EXPECT_TRUE(log.contains("[MathController] a board was started with no mode; nothing is played")) << log.text();
    EXPECT_TRUE(blanks().empty()) << "no board was built";
    EXPECT_TRUE(tiles().empty());
    EXPECT_FALSE(board().isRunning());
    EXPECT_FALSE(LocalStorage::HasKey("normal")) << "nothing was saved";
}

INSTANTIATE_TEST_SUITE_P(
    NoScreen, WithoutAMode,
    ::testing::Values(Entry{"NewGame", [](MathController& b) { b.startNewGame(nullptr, 2); }},
                      Entry{"Continue", [](MathController& b) { b.continueGame(nullptr, "normal"); }},
                      Entry{"Daily", [](MathController& b) { b.startDailyChallenge(nullptr, "Daily_20260101", 0); }},
                      Entry{"PostCard", [](MathController& b) { b.startPostCardGame(nullptr, 3, "cards", 1, 2, 2); }},
                      Entry{"Endless", [](MathController& b) { b.startEndlessGame(nullptr); }},
                      Entry{"Tutorial", [](MathController& b) { b.startGuide(nullptr); }},
                      Entry{"NoModeGiven", [](MathController& b) { b.enterBoard(nullptr, {}, nullptr); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The plain mode given to a board without a screen: a playable board that saves.
TEST_F(BoardTest, PlainModeStartsAPlainBoard) {
    board().setGameKey("normal");
    board().enterBoard(std::make_shared<GameMode>(), {BoardEntry::Kind::New, 2, {}}, nullptr);
    settle();
    EXPECT_TRUE(board().node()->activeSelf()) << "shown after the enter animation";
    EXPECT_FALSE(blanks().empty());
    EXPECT_FALSE(tiles().empty());
    EXPECT_EQ(board().levelType(), 0);
    EXPECT_EQ(board().difficult(), 2);
    EXPECT_FALSE(board().mistakeLabel->node()->activeSelf());
    EXPECT_TRUE(board().isRunning());
    EXPECT_FALSE(LocalStorage::GetString(board().gameKey()).empty()) << "the plain board saves under its key";
}

// A continued plain board is the saved one, not a new board.
TEST_F(BoardTest, PlainContinueRestoresTheSavedBoard) {
    startGenerated(2, 41);
    h().frame();
    const std::string saved = LocalStorage::GetString("normal");
    ASSERT_FALSE(saved.empty());
    rebuild();
    board().enterBoard(std::make_shared<GameMode>(), {BoardEntry::Kind::Continue, 1, "normal"}, nullptr);
    settle();
    const OrderedJson now = board().buildSaveJson(), before = OrderedJson::parse(saved);
    EXPECT_EQ(now["map"], before["map"]);
    EXPECT_EQ(now["option"], before["option"]);
}

} // namespace
