// An endless submit judged on the board's state alone: the order of the steps, the looks each
// step gives, a crossing cell shared by a wrong and a right equation, and the stored list read
// for its board.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "rules/EndlessSubmit.h"
#include "rules/StatePicture.h"

using namespace sl;
using namespace sl::board;

namespace {

// Three equations across (rows 0, 2, 4) and three down (columns 0, 2, 4), every number a blank.
const std::vector<std::string> kBlock = {
    "_1 + _2 = _3",
    "+ . + . +",
    "_2 + _3 = _5",
    "= . = . =",
    "_3 + _5 = _8",
};

// Returns the slot of the first unused tile with this number, or -1. The used flag matters because
// answers repeat on the tray: 2 sits in slots 1 and 3, so a second 2 has to come from slot 3.
int tileOf(const BoardState& s, int value) {
    for (size_t i = 0; i < s.tray().size(); ++i)
        if (s.tray()[i].value == value && !s.tray()[i].used) return static_cast<int>(i);
    return -1;
}

// Every blank holding its answer, but the numbers listed as {row, col, number}.
BoardState filled(const std::vector<std::array<int, 3>>& instead = {}) {
    // The picture supplies the answers. The loop rewrites each number cell with the same answer
    // and a chosen fill, so {2, 2, 5} leaves the answer 3 at (2, 2) and shows 5 there. Numbers sit
    // at even rows and columns, hence the steps of two.
    BoardState s = test::stateOf(kBlock, {WinRule::Submit, false, false});
    for (int r = 0; r < 5; r += 2)
        for (int c = 0; c < 5; c += 2) {
            int number = s.cellAt(r, c)->value;
            for (const auto& w : instead)
                if (w[0] == r && w[1] == c) number = w[2];
            s.putCell(r, c, s.cellAt(r, c)->value, number);
        }
    return s;
}

// Holds the three columns as well as the three rows, read from a correctly filled board.
std::vector<Equation> across() { return boardEquations(filled()); }

// Plays the paints in step order, so a later paint of a cell replaces an earlier one, as on
// screen. A cell that no step paints reads Normal.
Look lastLook(const SubmitJudgement& j, int row, int col) {
    Look look = Look::Normal;
    for (const auto& step : j.steps)
        for (const auto& p : step.paints)
            if (p.row == row && p.col == col) look = p.look;
    return look;
}

TEST(EndlessSubmit, JudgesTheEquationsInTheStoredOrder) {
    const BoardState s = filled();
    std::vector<Equation> list = boardEquations(s);
    ASSERT_EQ(list.size(), 6u) << "three across and three down, each once";
    // Reversing the list makes a judge that kept the board's own order show up in the step
    // comparison below.
    std::reverse(list.begin(), list.end());
    const SubmitJudgement j = judgeSubmit(s, list);
    ASSERT_EQ(j.steps.size(), 6u);
    for (size_t k = 0; k < list.size(); ++k)
        EXPECT_EQ(j.steps[k].equation.tiles.front().row, list[k].tiles.front().row) << "step " << k;
    // Only the bottom row and the right column start with 3 (both are 3 + 5 = 8), so this holds
    // whichever of them ended the unreversed list.
    EXPECT_EQ(j.steps[0].equation.tiles[0].value, 3) << "the tiles carry the numbers read from the board";
}

TEST(EndlessSubmit, AllRightFinishesEveryCell) {
    const SubmitJudgement j = judgeSubmit(filled(), across());
    EXPECT_TRUE(j.allRight());
    EXPECT_EQ(j.rightCount, 6);
    EXPECT_TRUE(j.wrongCells.empty());
    // Gaps such as (1, 1) have no cell and are skipped; signs are checked along with the numbers.
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            if (filled().cellAt(r, c)) EXPECT_EQ(lastLook(j, r, c), Look::Finish) << r << "," << c;
}

TEST(EndlessSubmit, OneWrongEquationIsWrongAndTheOthersHold) {
    // Swapping 3 and 5 in the middle row breaks it and the two columns through those cells.
    const BoardState s = filled({{2, 2, 5}, {2, 4, 3}});
    // The list comes from the correctly filled board while s holds the swap, so the count of 3
    // below shows that the numbers judged are those in s.
    const SubmitJudgement j = judgeSubmit(s, across());
    EXPECT_FALSE(j.allRight());
    // Row 2 reads 2 + 5 = 3, column 2 reads 2 + 5 = 5 and column 4 reads 3 + 3 = 8. Rows 0 and 4
    // and column 0 are untouched by the swap.
    EXPECT_EQ(j.rightCount, 3);
    for (const auto& step : j.steps) {
        for (const auto& p : step.paints) EXPECT_EQ(p.look, step.right ? Look::Finish : Look::Error);
    }
    EXPECT_EQ(lastLook(j, 2, 3), Look::Error) << "a sign of a wrong equation is wrong too";
}

TEST(EndlessSubmit, ACrossingCellEndsWrongInEitherOrder) {
    // Row 0 is 1 + 2 = 4 (wrong); column 0, 1 + 2 = 3, holds; they cross at the placed 1.
    const BoardState s = filled({{0, 4, 4}, {4, 4, 9}});
    std::vector<Equation> rowFirst, columnFirst;
    for (const Equation& e : across()) {
        // Columns also start on row 0, so both ends must lie on it to single out the row; the same
        // goes for column 0.
        const bool isRow0 = e.tiles.front().row == 0 && e.tiles.back().row == 0;
        const bool isCol0 = e.tiles.front().col == 0 && e.tiles.back().col == 0;
        if (isRow0 || isCol0) rowFirst.push_back(e);
    }
    ASSERT_EQ(rowFirst.size(), 2u);
    columnFirst = {rowFirst[1], rowFirst[0]};
    // With the wrong row judged first, the column that holds must not paint the shared cell back
    // to Finish. In the other order the later Error simply replaces the Finish.
    for (const auto* list : {&rowFirst, &columnFirst}) {
        const SubmitJudgement j = judgeSubmit(s, *list);
        EXPECT_EQ(lastLook(j, 0, 0), Look::Error) << "the shared 1 stays red";
        EXPECT_EQ(lastLook(j, 2, 0), Look::Finish) << "the right column's own numbers turn green";
        EXPECT_NE(std::find(j.wrongCells.begin(), j.wrongCells.end(), std::pair{0, 0}), j.wrongCells.end());
    }
}

TEST(EndlessSubmit, AFailedSubmitLeavesPlacedNumbersFinishedAndTheRestNormal) {
    const BoardState s = filled({{2, 2, 5}, {2, 4, 3}});
    // The look follows from a number being placed, not from its being right: the misplaced 5 at
    // (2, 2) is expected at Finish too.
    for (const Paint& p : recoverLooks(s)) {
        const BoardCell* cell = s.cellAt(p.row, p.col);
        EXPECT_EQ(p.look, cell->fillValue > 0 ? Look::Finish : Look::Normal) << p.row << "," << p.col;
    }
}

TEST(EndlessSubmit, TheStoredListIsReadForItsBoard) {
    // The stored text holds places without numbers, so it can only be checked against a board. One
    // bad entry refuses the whole list and yields no equations, while an empty text counts as
    // nothing stored and is not a misfit.
    const BoardState s = filled();
    const struct {
        const char* text;
        size_t equations;
        bool refused;
    } cases[] = {
        {"", 0, false},
        {"[[[0,0],[0,1],[0,2],[0,3],[0,4]],[[0,0],[1,0],[2,0],[3,0],[4,0]]]", 2, false},
        {"[[[0,0],[0,1],[0,2],[0,3],[0,4]]", 0, true},        // cut short
        {"{\"a\":1}", 0, true},                               // not a list
        {"[[[0,0],[0,1],[0,2]]]", 0, true},                   // three cells
        {"[[[1,1],[1,2],[1,3],[1,4],[1,5]]]", 0, true},       // places with no cell
        {"[[[0,0],[0,1],\"x\",[0,3],[0,4]]]", 0, true},        // not a pair
        {"[[[0,0],[0,1],[0,2],[0,3],[0,99]]]", 0, true},      // off the board
    };
    for (const auto& c : cases) {
        const StoredEquations read = readStoredEquations(c.text, s);
        EXPECT_EQ(read.equations.size(), c.equations) << c.text;
        EXPECT_EQ(read.misfit.has_value(), c.refused) << c.text;
    }
}

TEST(EndlessSubmit, AFullBoardIsJudgedOnlyAtItsSubmitAndCanFillAgain) {
    BoardState s = test::stateOf(kBlock, {WinRule::Submit, false, false});
    MoveOutcome last;
    for (int r = 0; r < 5; r += 2)
        for (int c = 0; c < 5; c += 2) {
            const int answer = s.cellAt(r, c)->value;
            // The middle row's 3 and 5 change places.
            const int number = r == 2 && c == 2 ? 5 : r == 2 && c == 4 ? 3 : answer;
            // Placing goes through the tray, so each tile is spent once: the 5 for (2, 2) comes
            // from slot 5, and the 3 for (2, 4) from slot 4, which is still free.
            last = s.place(tileOf(s, number), r, c);
        }
    // The ninth number fills the board. The move reports Full although three equations are wrong,
    // leaving the verdict to judgeSubmit.
    EXPECT_EQ(last.win, Win::Full);
    EXPECT_FALSE(judgeSubmit(s, boardEquations(s)).allRight());
    EXPECT_FALSE(s.finished()) << "a full endless board is played on after a wrong submit";
    // The swap puts 3 and 5 back in their places. The board was full before it as well, so Full is
    // reported after each move that leaves no blank, not just on the first filling.
    EXPECT_EQ(s.swap(2, 2, 2, 4).win, Win::Full) << "full again once the player mends it";
    EXPECT_TRUE(judgeSubmit(s, boardEquations(s)).allRight());
}

} // namespace
