// A new board's state built from its puzzle, with no scene: the cells and the tray a level of a
// level table gives, the board it makes playable under its rules, and the puzzle's statistics.
#include <gtest/gtest.h>

#include "rules/BoardPuzzle.h"
#include "rules/GridPicture.h"

using namespace sl;
using namespace sl::board;

namespace {

// 1 + 2 + 3 = 6 across the top, 1 + 4 = 5 down the left; the 1, the 3 and the 5 are blanks.
const char* kLevel = R"([
    {"1": -1, "2": "+", "3": 2, "4": "+", "5": -3, "6": "=", "7": 6},
    {"1": "+", "2": 0, "3": 0, "4": 0, "5": 0, "6": 0, "7": 0},
    {"1": 4},
    {"1": "="},
    {"1": -5},
    {},
    {}
])";
// The same board as kLevel, drawn with an underscore before a blank's answer and a dot where there
// is no cell. In kLevel a negative number is such a blank, the keys are columns counted from 1,
// and a 0 or a left-out key gives no cell.
const std::vector<std::string> kPicture = {
    "_1 + 2 + _3 = 6",
    "+ . . . . . .",
    "4 . . . . . .",
    "= . . . . . .",
    "_5 . . . . . .",
    ". . . . . . .",
    ". . . . . . .",
};

LevelBoard level() { return levelboard::readBoard(Json::parse(kLevel)); }

// Gives the index of the first unused tile with this value, or -1 if there is none, so a tile
// already placed is never found again.
int tileOf(const BoardState& s, int value) {
    for (size_t i = 0; i < s.tray().size(); ++i)
        if (s.tray()[i].value == value && !s.tray()[i].used) return static_cast<int>(i);
    return -1;
}

TEST(BoardPuzzle, ALevelGivesItsCellsFixedAndItsBlanksEmpty) {
    const BoardState s = newBoardState(level());
    const PlainGrid want = test::gridOf(kPicture);
    ASSERT_EQ(s.matrixLength(), want.matrixLength());
    for (int r = 0; r < want.matrixLength(); ++r)
        for (int c = 0; c < want.matrixLength(); ++c) {
            const PlainCell* w = want.plain(r, c);
            const BoardCell* got = s.cellAt(r, c);
            // Both sides must agree that there is a cell before either pointer is read; the next
            // line then leaves out places where both are null.
            ASSERT_EQ(got != nullptr, w != nullptr) << r << "," << c;
            if (!w) continue;
            EXPECT_EQ(got->value, w->getValue()) << r << "," << c;
            EXPECT_EQ(got->fillValue, w->getFillValue()) << r << "," << c;
            EXPECT_EQ(got->look, Look::Normal) << r << "," << c;
        }
}

TEST(BoardPuzzle, TheTrayHoldsTheBlanksAnswersInReadingOrderWithNoSlotYet) {
    const BoardState s = newBoardState(level());
    ASSERT_EQ(s.tray().size(), 3u);
    // Reading order goes row by row: the 1 and the 3 from row 0, then the 5 from row 4.
    const int answers[] = {1, 3, 5};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(s.tray()[i].value, answers[i]) << i;
        EXPECT_EQ(s.tray()[i].slot, -1) << i;
        EXPECT_FALSE(s.tray()[i].used) << i;
    }
    EXPECT_EQ(s.mistakes(), 0);
    EXPECT_EQ(s.usedHint(), 0);
    EXPECT_FALSE(s.finished());
    EXPECT_FALSE(s.selected().has_value());
    EXPECT_EQ(s.progress(), 1) << "nothing placed yet";
}

TEST(BoardPuzzle, TheNewBoardPlaysUnderItsRules) {
    BoardState s = newBoardState(level());
    EXPECT_EQ(s.place(tileOf(s, 1), 0, 0).win, Win::No);
    EXPECT_EQ(s.place(tileOf(s, 3), 0, 4).win, Win::No);
    // This third number completes 1 + 4 = 5 down, after 1 + 2 + 3 = 6 across already held. Until
    // then the empty blank at (4, 0) keeps the win back.
    EXPECT_EQ(s.place(tileOf(s, 5), 4, 0).win, Win::Won);

    BoardState daily = newBoardState(level(), {WinRule::FillRight, true, false});
    // The 3 goes in first so that the 5 at (0, 0) completes the top row and is judged at once. The
    // left line still has an empty blank and adds nothing.
    daily.place(tileOf(daily, 3), 0, 4);
    const MoveOutcome wrong = daily.place(tileOf(daily, 5), 0, 0);
    EXPECT_TRUE(wrong.wrong) << "5 + 2 + 3 = 6 is wrong";
    EXPECT_EQ(daily.mistakes(), 1) << "a daily board counts its mistakes";
}

TEST(BoardPuzzle, TheStatisticsCountGivenNumbersBlanksAndEqualsOverTheCellsBox) {
    // The 4 is handed in by the caller and comes back unchanged as one_blank_equation; the other
    // figures are counted from the cells.
    const MathInfo info = puzzleInfo(level(), 4);
    EXPECT_EQ(info.fill, 3) << "the 2, the 6 and the 4";
    EXPECT_EQ(info.blank, 3);
    EXPECT_EQ(info.equations, 2);
    EXPECT_EQ(info.grid, "7*5") << "width * height of the cells, not of the board";
    EXPECT_EQ(info.one_blank_equation, 4);
}

TEST(BoardPuzzle, RowsOfCellsAreCutOrFilledToTheBoardsSide) {
    // Three rows: a long one (its fourth cell falls off), a short one, an empty one.
    const LevelBoard p = levelboard::fromCells({
        {{2, false}, {cellcode::Plus, false}, {3, true}, {9, true}},
        {{4, true}},
        {},
    });
    // The side is the number of rows, not the length of the longest row, which here has four
    // cells.
    ASSERT_EQ(p.side, 3);
    // The 9 lay in the fourth column, so it is cut before the tray is filled and leaves no tile
    // without a blank.
    EXPECT_EQ(p.tray, (std::vector<int>{3, 4}));
    const BoardState s = newBoardState(p);
    EXPECT_EQ(s.tray().size(), 2u);
    ASSERT_NE(s.cellAt(1, 0), nullptr);
    EXPECT_EQ(s.cellAt(1, 0)->fillValue, cellcode::EmptyBlank);
    EXPECT_EQ(s.cellAt(1, 1), nullptr);
    EXPECT_EQ(s.cellAt(2, 2), nullptr);
}

} // namespace
