// With no main screen above it to offer the game's modes, every entry point still gives a
// playable board: the plain mode's, a classic board that counts no mistakes and saves.
#include <gtest/gtest.h>

#include <functional>

#include "BoardFixture.h"
#include "foundation/core/LocalStorage.h"

using namespace sl;
using namespace sl::test;

namespace {

// An entry is a name for the test and a call that starts a board. The same checks run after each
// of them.
struct Entry {
    const char* name;
    std::function<void(MathController&)> start;
};

class PlainMode : public BoardTest, public ::testing::WithParamInterface<Entry> {};

TEST_P(PlainMode, EntryPointStartsAPlainBoard) {
    // The key is set beforehand because some entry points, such as restartNewGame, take none.
    board().setGameKey("normal");
    GetParam().start(board());
    // The checks wait for the enter animation to end, since the board's node is expected to be
    // visible only then.
    settle();
    EXPECT_TRUE(board().node()->activeSelf()) << "shown after the enter animation";
    EXPECT_FALSE(blanks().empty());
    EXPECT_FALSE(tiles().empty());
    // The daily, postcard, endless and tutorial calls must end here too: level type 0 and none of
    // the special modes, whatever was asked for.
    EXPECT_EQ(board().levelType(), 0);
    EXPECT_FALSE(board().isDailyChallenge());
    EXPECT_FALSE(board().isEndless());
    EXPECT_FALSE(board().isGuide());
    EXPECT_FALSE(board().mistakeLabel->node()->activeSelf());
    EXPECT_TRUE(board().isRunning());
    // The save is looked up under the key the board holds now, not under a fixed "normal", so an
    // entry point that changes the key is still checked.
    EXPECT_FALSE(LocalStorage::GetString(board().gameKey()).empty()) << "the plain board saves under its key";
}

// The entry points that take an owner get a null one, which is the situation under test.
INSTANTIATE_TEST_SUITE_P(
    WithoutAMainScreen, PlainMode,
    ::testing::Values(Entry{"NewGame", [](MathController& b) { b.startNewGame(nullptr, 2); }},
                      Entry{"Continue", [](MathController& b) { b.continueGame(nullptr, "normal"); }},
                      Entry{"Restart", [](MathController& b) { b.restartNewGame(); }},
                      Entry{"Daily", [](MathController& b) { b.startDailyChallenge(nullptr, "Daily_20260101", 0); }},
                      Entry{"PostCard", [](MathController& b) { b.startPostCardGame(nullptr, 3, "cards", 1, 2, 2); }},
                      Entry{"Endless", [](MathController& b) { b.startEndlessGame(nullptr); }},
                      Entry{"Tutorial", [](MathController& b) { b.startGuide(nullptr); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A continued plain board is the saved one, not a new board.
TEST_F(BoardTest, PlainContinueRestoresTheSavedBoard) {
    startGenerated(2, 41);
    h().frame();
    // The saved text is copied before the rebuild, so the new board has only the storage to
    // restore from and the copy stays as the reference.
    const std::string saved = LocalStorage::GetString("normal");
    ASSERT_FALSE(saved.empty());
    rebuild();
    board().continueGame(nullptr, "normal");
    settle();
    // Only the map and option parts are compared; other fields of the save may differ after a
    // continue.
    const OrderedJson now = board().buildSaveJson(), before = OrderedJson::parse(saved);
    EXPECT_EQ(now["map"], before["map"]);
    EXPECT_EQ(now["option"], before["option"]);
}

} // namespace
