// The saved game's text read into BoardState and written back: a save written by the game
// before BoardState existed, and every reason a stored text is set aside.
#include <gtest/gtest.h>

#include "platform/core/Files.h"
#include "rules/BoardSave.h"

using namespace sl;
using namespace sl::board;

namespace {

// An unreadable fixture becomes an empty string, which the first test asserts against before it
// parses anything.
std::string fixture() {
    auto text = files::readText(std::string(SUMLACE_SOURCE_DIR) + "/tests/fixtures/saves/daily_midgame.json");
    return text ? *text : std::string();
}

TEST(BoardSave, AGameSavedByTheViewsReadsIntoBoardStateAndWritesBackTheSameText) {
    const std::string text = fixture();
    ASSERT_FALSE(text.empty());
    // The 11 is the side to use when the save names none. The rules are passed in because they are
    // the caller's choice for the mode.
    const SaveRead read = readSaveText(text, 11, {WinRule::FillRight, true, false});
    ASSERT_TRUE(read.game) << read.why;
    const SavedGame& g = *read.game;
    EXPECT_EQ(g.difficult, 2);
    EXPECT_EQ(g.time, 12);
    EXPECT_EQ(g.board.matrixLength(), 11);
    EXPECT_EQ(g.board.mistakes(), 1);
    EXPECT_EQ(g.board.usedHint(), 1);
    ASSERT_EQ(g.board.tray().size(), 13u);
    EXPECT_EQ(g.board.tray()[8].slot, -1) << "a used tile after a sort";
    ASSERT_TRUE(g.board.cellAt(3, 2));
    EXPECT_TRUE(g.board.cellAt(3, 2)->fixed()) << "the hinted 66";
    EXPECT_EQ(g.board.cellAt(5, 4)->fillValue, 22);
    ASSERT_TRUE(g.mathInfo);
    EXPECT_EQ(g.mathInfo->grid, "11*7");
    // The comparison is on the whole text, so a renamed key, a changed member order or different
    // spacing in saveText breaks it.
    EXPECT_EQ(saveText(g), text) << "text, keys and member order unchanged";

    // It plays on: the hint's plan and the progress figure read the restored state.
    BoardState b = g.board;
    // 5 * 100 / 13 is 38.46, reported as the whole number 38.
    EXPECT_EQ(b.progress(), 38); // 5 of 13 placed
    EXPECT_TRUE(b.planHint());
}

TEST(BoardSave, PlacedNumbersComeBackWithTheirLooksAndNoMistake) {
    // A tray entry is slot, value, used; a board entry is row, column, cell value, fill. A fixed
    // cell has fill 0. Here the blank whose answer is 1 holds 2 and the one whose answer is 2
    // holds 1.
    const std::string text =
        R"({"difficult":1,"time":3,"flip":0,"matrixLength":5,"mistake":0,"endlessRevive":0,"endlessTry":0,)"
        R"("usedHint":0,"option":[[0,1,1],[1,2,1]],"map":[[0,0,1,2],[0,1,-1,0],[0,2,2,1],[0,3,-5,0],[0,4,3,0]]})";
    const SaveRead read = readSaveText(text, 11, {WinRule::FillRight, true, false});
    ASSERT_TRUE(read.game) << read.why;
    // The text stores no look, so it has to be worked out from the restored cells. The equation
    // decides it: both blanks differ from their own answers, yet the line holds and is shown as
    // finished.
    EXPECT_EQ(read.game->board.cellAt(0, 0)->look, Look::Finish) << "2 + 1 = 3 holds";
    EXPECT_EQ(read.game->board.mistakes(), 0);
    EXPECT_FALSE(read.game->mathInfo);
    // A save that came without statistics is written back without them.
    EXPECT_EQ(saveText(*read.game), text);
}

TEST(BoardSave, ASaveThatDoesNotFitIsSetAsideWithItsReason) {
    // The opening of a save with side 9, left unclosed: each body below adds the tray and the
    // board and closes the object.
    const std::string head = R"({"difficult":1,"time":0,"flip":0,"matrixLength":9,"mistake":0,"endlessRevive":0,"endlessTry":0,"usedHint":0,)";
    struct Case {
        const char* body;
        const char* why;
    };
    // Each body breaks one rule. With two tiles the slots are 0 and 1, so slot 2 is out of range;
    // on side 9 the last row is 8, so row 9 is outside. An operator cell cannot be an empty blank,
    // and eight cells in a row exceed the seven of the longest equation. The slot -4294967296
    // would become 0 if cut to 32 bits, so it has to be refused before it is narrowed.
    const Case cases[] = {
        {R"("option":[[2,1,0],[0,2,0]],"map":[[0,0,1,-1],[0,1,-1,0],[0,2,2,-1]]})", "a tray entry is out of range"},
        {R"("option":[[0,1,0],[0,2,0]],"map":[[0,0,1,-1],[0,1,-1,0],[0,2,2,-1]]})", "two tray tiles share a slot"},
        {R"("option":[[0,1,0]],"map":[[0,0,1,-1],[0,0,1,-1]]})", "two board entries share a cell"},
        {R"("option":[[0,1,0]],"map":[[0,0,1,-2]]})", "a board entry has a bad fill value"},
        {R"("option":[[0,1,0]],"map":[[0,1,-1,-1]]})", "a board entry has a bad fill value"},
        {R"("option":[[0,1,0]],"map":[[0,0,1,4]]})", "a placed number has no tray tile"},
        {R"("option":[[0,1,0]],"map":[[0,0,1,0],[0,1,-1,0],[0,2,1,0],[0,3,-1,0],[0,4,1,0],[0,5,-1,0],[0,6,1,0],[0,7,-5,0]]})",
         "a run of cells is longer than an equation"},
        {R"("option":[[0,1,0]],"map":[[0,0,0,0]]})", "a board entry has no cell value"},
        {R"("option":[[0,1,0]],"map":[[9,0,1,0]]})", "a board entry lies outside the board"},
        {R"("option":[[0,1]],"map":[]})", "a tray entry is malformed"},
        {R"("option":[[-4294967296,1,0]],"map":[]})", "a tray entry is malformed"}, // no int, not slot -1
        {R"("map":[]})", "it lacks the tray or the board"},
    };
    for (const auto& c : cases) {
        const SaveRead read = readSaveText(head + c.body, 11);
        EXPECT_FALSE(read.game) << c.body;
        // The reason is compared word for word, so rewording a message in the reader means
        // changing it here too.
        EXPECT_EQ(read.why, c.why) << c.body;
    }
    EXPECT_EQ(readSaveText("[1, 2]", 11).why, "it is not a JSON object");
    EXPECT_EQ(readSaveText(R"({"time": 1.5, "option": [], "map": []})", 11).why,
              "its \"time\" is not a whole number in range");
    EXPECT_EQ(readSaveText(R"({"matrixLength": 40, "option": [], "map": []})", 11).why, "its side is out of range");
    EXPECT_TRUE(readSaveText(R"({"option": [], "map": []})", 11).game) << "\"matrixLength\" 0 keeps the current side";
    // A left-out side falls back to the one passed in, and 0 there leaves nothing to fall back to.
    EXPECT_EQ(readSaveText(R"({"option": [], "map": []})", 0).why, "its side is out of range") << "no side at all";
    EXPECT_EQ(readSaveText(R"({"matrixLength": 1e300, "option": [], "map": []})", 11).why,
              "its \"matrixLength\" is not a whole number in range");
    // Counts against the side before any entry is read: 9 x 9 holds 81 cells and tiles at most.
    std::string tray, cells;
    // One entry more than 9 * 9 = 81. Slot -1 may repeat, so these tiles break no other rule.
    for (int i = 0; i < 82; ++i) tray += std::string(i ? "," : "") + "[-1,1,0]";
    // These entries all name the cell (0, 0). Getting the count as the reason, and not the shared
    // cell, shows that the count is checked first.
    for (int i = 0; i < 82; ++i) cells += std::string(i ? "," : "") + "[0,0,1,0]";
    EXPECT_EQ(readSaveText(head + R"("option":[)" + tray + R"(],"map":[]})", 11).why,
              "it has more tray entries than its board has cells");
    EXPECT_EQ(readSaveText(head + R"("option":[],"map":[)" + cells + "]}", 11).why,
              "it has more board entries than its board has cells");
    std::string huge = head + R"("option":[)";
    // Two million entries of nine bytes make about 18 MB, far over the limit.
    for (int i = 0; i < 2000000; ++i) huge += "[-1,1,0],";
    huge += R"([-1,1,0]],"map":[]})";
    // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
    // end of the message open.
    EXPECT_EQ(readSaveText(huge, 11).why.rfind("over the 262144-byte limit of a saved game at ", 0), 0u);
}

TEST(BoardSave, ASaveWithoutItsTimeKeyComesBackWithItsTime) {
    const SaveRead read = readSaveText(fixture(), 11);
    ASSERT_TRUE(read.game);
    // The store's key + "_time" is read by the board's view; with nothing there the save's own
    // "time" holds, and stored seconds win over it.
    EXPECT_EQ(restoredSeconds(read.game->time, 0), 12);
    EXPECT_EQ(restoredSeconds(read.game->time, 40), 40);
}

} // namespace
