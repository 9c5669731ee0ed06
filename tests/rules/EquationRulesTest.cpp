// The equation rules of the board over a plain grid: reading runs, judging, colouring, mistakes.
#include <gtest/gtest.h>

#include "GridPicture.h"
#include "rules/EquationCheck.h"
#include "rules/MathInfo.h"

using namespace sl;
using namespace sl::board;
using sl::test::gridOf;
using sl::test::signCode;

namespace {

// Lays the cells along row 0 from column 0. signCode gives 0 for anything that is not a sign, and
// that text is then read as a number, so a misspelt sign makes std::stoi throw.
Equation eqOf(std::initializer_list<const char*> cells) {
    Equation e;
    int c = 0;
    for (const char* t : cells) {
        const std::string s = t;
        int v = signCode(s);
        if (!v) v = std::stoi(s);
        e.tiles.push_back({0, c++, v, {}});
    }
    return e;
}

// The list does not own its strings' array: that lives as long as the cases array it is written
// in, so a JudgeCase must not be copied out of its test. The wanted result is 1 for an equation
// that holds and -1 for a wrong one.
struct JudgeCase {
    std::initializer_list<const char*> cells;
    int want;
};

} // namespace

TEST(EquationJudge, ExactRulesOfThreeAndFourOperands) {
    // Five tiles are judged in whole numbers: 7 / 2 = 3 fails because 3 x 2 is 6, though integer
    // division would accept it. With seven tiles, x and / go before + and -, so 9 - 6 / 3 is 7.
    // Equal ranks go left to right, so 8 / 4 x 2 is 4 and not 1.
    const JudgeCase cases[] = {
        {{"3", "+", "4", "=", "7"}, 1},
        {{"3", "+", "4", "=", "8"}, -1},
        {{"9", "-", "4", "=", "5"}, 1},
        {{"6", "x", "7", "=", "42"}, 1},
        {{"8", "/", "2", "=", "4"}, 1},
        {{"7", "/", "2", "=", "3"}, -1},  // division is judged by multiplication
        {{"6", "/", "4", "=", "1"}, -1},
        {{"7", "/", "3", "x", "3", "=", "7"}, 1},
        {{"1", "/", "41", "x", "41", "=", "1"}, -1}, // 0.99999994 in single precision
        {{"2", "+", "3", "x", "4", "=", "14"}, 1},
        {{"2", "+", "3", "x", "4", "=", "20"}, -1},
        {{"8", "/", "4", "x", "2", "=", "4"}, 1},  // left to right
        {{"9", "-", "6", "/", "3", "=", "7"}, 1},
        {{"2", "x", "3", "+", "4", "=", "10"}, 1},
        {{"10", "-", "3", "-", "2", "=", "5"}, 1},
        {{"3", "=", "4", "+", "7", "=", "1"}, -1}, // "=" as op2 after "+"-class op1: b' = 0
        {{"1", "+", "2"}, -1},                     // a run of another length
        {{"1", "+", "2", "=", "3", "+", "1", "=", "4"}, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(eqOf(c.cells).isSatisfied(), c.want) << eqOf(c.cells).toJson().dump();
    }
}

TEST(EquationJudge, AnyEmptyValueIsIncomplete) {
    Equation e = eqOf({"3", "+", "4", "=", "7"});
    e.tiles[2].value = 0;
    EXPECT_EQ(e.isSatisfied(), 0);
    Equation shortRun = eqOf({"3", "+", "4"});
    // The full run 3 + 4 would be -1 for its length, but a zero in it gives 0: emptiness is looked
    // at before length.
    shortRun.tiles[0].value = 0;
    EXPECT_EQ(shortRun.isSatisfied(), 0);
}

TEST(EquationJudge, HugeNumbersWrapInsteadOfOverflowing) {
    // The product is 2 to the 32nd, which wraps to 0 in 32 bits, and 0 is not 1. Plain signed
    // multiplication would be undefined behaviour here.
    Equation e = eqOf({"65536", "x", "65536", "=", "1"});
    EXPECT_EQ(e.isSatisfied(), -1);
}

TEST(EquationRead, FindsHorizontalThenVerticalThroughACrossing) {
    auto g = gridOf({
        "3 + 4 = 7",
        ". . x . .",
        ". . 2 . .",
        ". . = . .",
        ". . 8 . .",
    });
    // Cell (0, 2) lies on 3 + 4 = 7 across and 4 x 2 = 8 down. The across equation comes first in
    // the result, and each run is read from its start even though the search begins in its middle
    // or at its end.
    auto eqs = Equation::findEquation(0, 2, g);
    ASSERT_EQ(eqs.size(), 2u);
    EXPECT_EQ(eqs[0].tiles.front().col, 0);
    EXPECT_EQ(eqs[0].tiles.back().col, 4);
    EXPECT_EQ(eqs[0].tiles[0].row, 0);
    EXPECT_EQ(eqs[1].tiles.front().row, 0);
    EXPECT_EQ(eqs[1].tiles.back().row, 4);
    EXPECT_EQ(eqs[1].isSatisfied(), 1);
    // The end of a run and a cell of a single run.
    EXPECT_EQ(Equation::findEquation(0, 4, g).size(), 1u);
    // The last cell of the column has no neighbour to its left or right, and a lone cell makes no
    // equation across.
    EXPECT_EQ(Equation::findEquation(4, 2, g).size(), 1u);
    // A place with no cell gives an empty result, not an error.
    EXPECT_TRUE(Equation::findEquation(1, 0, g).empty());
}

TEST(EquationRead, JudgesShownValuesNotAnswers) {
    auto g = gridOf({"3 + _4 = 7"});
    auto eqs = Equation::findEquation(0, 0, g);
    ASSERT_EQ(eqs.size(), 1u);
    // The blank's answer is 4, but an unfilled blank reads as 0, which makes the equation
    // incomplete.
    EXPECT_EQ(eqs[0].tiles[2].value, 0);
    EXPECT_EQ(eqs[0].isSatisfied(), 0);
    g.plain(0, 2)->setFillValue(5);
    // The equation is read again after each fill, because the tiles hold the numbers of the moment
    // they were read. Here 3 + 5 = 7 is wrong.
    EXPECT_EQ(Equation::findEquation(0, 0, g)[0].isSatisfied(), -1);
    g.plain(0, 2)->setFillValue(4);
    EXPECT_EQ(Equation::findEquation(0, 0, g)[0].isSatisfied(), 1);
}

TEST(EquationRead, RunLongerThanSevenStopsWithAnError) {
    // This run has nine cells, two more than the longest run that can be read, and the search
    // starts from its last cell, column 8.
    auto g = gridOf({"1 + 1 + 1 + 1 = 4"});
    EXPECT_THROW(Equation::findEquation(0, 8, g), std::runtime_error);
}

TEST(EquationJson, PairsRoundTripWithZeroValues) {
    Equation e = eqOf({"3", "+", "4", "=", "7"});
    const std::string text = e.toJson().dump();
    // A tile is written as its row and column alone, which is why its value comes back as 0 below
    // and must be taken from a board again.
    EXPECT_EQ(text, "[[0,0],[0,1],[0,2],[0,3],[0,4]]");
    Equation back;
    ASSERT_TRUE(back.parse(Json::parse(text)));
    ASSERT_EQ(back.tiles.size(), 5u);
    EXPECT_EQ(back.tiles[3].col, 3);
    EXPECT_EQ(back.tiles[3].value, 0);
    EXPECT_FALSE(back.parse(Json::parse("{}")));
    // Entries that are not a pair of whole numbers are skipped, leaving [1,2] and [6,7]. Two
    // tiles, not seven, also shows that parse replaces what the equation held.
    ASSERT_TRUE(back.parse(Json::parse(R"([[1,2],"x",[3],[4,"5"],[6,7]])")));
    EXPECT_EQ(back.tiles.size(), 2u);
}

// A damaged save's place past an int wrapped onto a real cell (4294967296 read as 0).
TEST(EquationJson, PlacesThatDoNotFitAnIntAreSkipped) {
    Equation back;
    // The first three pairs would wrap onto 0 or -1 if narrowed without a check;
    // 18446744073709551615 becomes -1 even as a signed 64-bit number. The fourth pair sits exactly
    // on the limits of an int and is kept.
    ASSERT_TRUE(back.parse(Json::parse(
        R"([[4294967296,0],[0,-4294967297],[18446744073709551615,1],[2147483647,-2147483648],[1,1]])")));
    ASSERT_EQ(back.tiles.size(), 2u);
    EXPECT_EQ(back.tiles[0].row, 2147483647);
    EXPECT_EQ(back.tiles[0].col, -2147483648);
    EXPECT_EQ(back.tiles[1].row, 1);
}

TEST(MathInfoJson, KeysInOrderAndAbsentKeysReadZero) {
    MathInfo m;
    m.grid = "11*9";
    m.equations = 8;
    m.blank = 12;
    m.fill = 20;
    m.one_blank_equation = 3;
    // The keys come in a fixed order, not sorted by name, which would put blank first.
    EXPECT_EQ(m.toJson().dump(), R"({"grid":"11*9","equations":8,"blank":12,"fill":20,"one_blank_equation":3})");
    EXPECT_EQ(MathInfo::recoverFromLocal(Json::parse(m.toJson().dump())), m);
    // A value of the wrong type is treated like a missing key: the number 7 under grid reads as an
    // empty text, and blank is still taken.
    const MathInfo partial = MathInfo::recoverFromLocal(Json::parse(R"({"blank": 4, "grid": 7})"));
    EXPECT_EQ(partial.blank, 4);
    EXPECT_EQ(partial.grid, "");
    EXPECT_EQ(partial.equations, 0);
}

// --- colouring and mistakes ---

namespace {
// A horizontal equation crossing a vertical one at the blank (1, 2)... here the crossing is
// the blank at row 0, column 2.
std::vector<std::string> crossing() {
    // Across is 3 + 4 = 7 and down is 4 + 2 = 6. They share the blank at (0, 2), so one number
    // there can settle or break both equations.
    return {
        "3 + _4 = 7",
        ". . + . .",
        ". . _2 . .",
        ". . = . .",
        ". . 6 . .",
    };
}
// Checks as on a board that is not endless. The swap is passed by reference because checkEquation
// itself clears it once both of its cells were checked.
CheckOutcome check(PlainGrid& g, int r, int c, bool daily, std::optional<SwapInfo>& swap, bool mistake = true) {
    return checkEquation(g, r, c, mistake, false, CheckRules{false, daily}, swap);
}
} // namespace

TEST(EquationCheck, FinishedAcrossAndIncompleteDownShowsFinished) {
    auto g = gridOf(crossing());
    std::optional<SwapInfo> none;
    g.plain(0, 2)->setFillValue(4);
    const auto out = check(g, 0, 2, true, none);
    EXPECT_FALSE(out.wrong);
    EXPECT_FALSE(out.countMistake);
    // The shared cell belongs to a finished and to an incomplete equation, and Finish wins over
    // Normal there.
    for (int c = 0; c < 5; ++c) EXPECT_EQ(g.plain(0, c)->look(), Look::Finish) << c;
    EXPECT_EQ(g.plain(1, 2)->look(), Look::Normal);
    EXPECT_EQ(g.plain(2, 2)->look(), Look::Normal); // empty blank of the incomplete equation
}

TEST(EquationCheck, SharedCellTurnsWrongWhileTheRightEquationStaysFinished) {
    auto g = gridOf(crossing());
    std::optional<SwapInfo> none;
    g.plain(0, 2)->setFillValue(4);
    check(g, 0, 2, false, none);
    g.plain(2, 2)->setFillValue(5); // 4 + 5 = 6 is wrong
    const auto out = check(g, 2, 2, false, none);
    EXPECT_TRUE(out.wrong);
    EXPECT_FALSE(out.countMistake); // not a daily board
    // The shared 4 takes the Error of the column although its row holds. The row's other cells
    // keep the Finish from the earlier check.
    EXPECT_EQ(g.plain(0, 2)->look(), Look::Error);
    EXPECT_EQ(g.plain(0, 0)->look(), Look::Finish);
    EXPECT_EQ(g.plain(0, 4)->look(), Look::Finish);
    EXPECT_EQ(g.plain(4, 2)->look(), Look::Error);
    g.plain(2, 2)->setFillValue(2);
    // With 4 + 2 = 6 the column holds again, and checking from (2, 2) is enough to clear the Error
    // at the shared cell, where no number changed.
    check(g, 2, 2, false, none);
    EXPECT_EQ(g.plain(0, 2)->look(), Look::Finish);
    EXPECT_EQ(g.plain(4, 2)->look(), Look::Finish);
}

TEST(EquationCheck, BothEquationsWrongCountOneMistake) {
    auto g = gridOf(crossing());
    std::optional<SwapInfo> none;
    g.plain(2, 2)->setFillValue(2);
    g.plain(0, 2)->setFillValue(9); // 3 + 9 = 7 and 9 + 2 = 6 both wrong
    const auto out = check(g, 0, 2, true, none);
    EXPECT_TRUE(out.wrong);
    EXPECT_TRUE(out.countMistake);
    // Taking a number out never counts, even when what stays is wrong.
    EXPECT_FALSE(check(g, 0, 2, true, none, /*mistake=*/false).countMistake);
}

TEST(EquationCheck, EmptyBlankCountsNoMistake) {
    auto g = gridOf(crossing());
    std::optional<SwapInfo> none;
    // With (0, 2) unfilled both equations through it are incomplete, which is neither right nor
    // wrong, so a daily board charges nothing either.
    const auto out = check(g, 0, 2, true, none);
    EXPECT_FALSE(out.wrong);
    EXPECT_FALSE(out.countMistake);
    EXPECT_EQ(g.plain(0, 0)->look(), Look::Normal);
}

TEST(EquationCheck, SwapCostsAtMostOneMistake) {
    struct Case {
        int first, second; // numbers landing at the target, then at the origin
        int wantMistakes;
    };
    // Target (0, 2) expects 4; origin (2, 2) expects 2.
    const Case cases[] = {{9, 9, 1}, {4, 9, 1}, {9, 2, 1}, {4, 2, 0}};
    for (const auto& k : cases) {
        auto g = gridOf(crossing());
        // One SwapInfo, origin (2, 2) and target (0, 2), must go through both checks: it ties them
        // together as a single move, and it survives the first.
        std::optional<SwapInfo> swap = SwapInfo{2, 2, 0, 2};
        int mistakes = 0;
        g.plain(0, 2)->setFillValue(k.first);
        mistakes += check(g, 0, 2, true, swap).countMistake;
        ASSERT_TRUE(swap.has_value());
        g.plain(2, 2)->setFillValue(k.second);
        mistakes += check(g, 2, 2, true, swap).countMistake;
        EXPECT_EQ(mistakes, k.wantMistakes) << k.first << "," << k.second;
        EXPECT_FALSE(swap.has_value()) << "both cells checked: the swap is dropped";
    }
}

TEST(EquationCheck, EndlessBoardShowsNoLooks) {
    auto g = gridOf(crossing());
    std::optional<SwapInfo> none;
    g.plain(0, 2)->setFillValue(9);
    // A look set beforehand shows that the check leaves the cells alone: 3 + 9 = 7 is wrong, yet
    // (0, 0) keeps its Finish.
    g.plain(0, 0)->setFinish();
    const auto out = checkEquation(g, 0, 2, true, false, CheckRules{true, true}, none);
    EXPECT_FALSE(out.wrong);
    EXPECT_EQ(g.plain(0, 0)->look(), Look::Finish);
    // On the same endless board, passing true as the fifth argument has the equation judged after
    // all, and the wrong row is reported.
    EXPECT_TRUE(checkEquation(g, 0, 2, true, true, CheckRules{true, false}, none).wrong);
}
