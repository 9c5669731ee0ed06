// The board's moves on BoardState alone, from small boards drawn in the test: the win rule per
// mode, daily mistakes, swaps, hints, retry and sort.
#include <gtest/gtest.h>

#include "rules/BoardSave.h"
#include "rules/BoardState.h"
#include "rules/StatePicture.h"

using namespace sl;
using namespace sl::board;

namespace {

using test::stateOf;

// Gives the index of the first free tile with this value, or -1. Indices change when the tray is
// sorted or reordered, so they are looked up just before use.
int tileOf(const BoardState& s, int value) {
    for (size_t i = 0; i < s.tray().size(); ++i)
        if (s.tray()[i].value == value && !s.tray()[i].used) return static_cast<int>(i);
    return -1;
}

// Places a number by its value. A free tile with that value has to be in the tray, since a used
// one is not found.
MoveOutcome put(BoardState& s, int value, int row, int col) { return s.place(tileOf(s, value), row, col); }

// The first flag makes wrong equations count as mistakes; the second is the developer switch that
// wins on any placement.
BoardRules daily() { return {WinRule::FillRight, true, false}; }
// Under Submit a placement is not judged, so a full board is reported as Full and not as Won.
BoardRules endless() { return {WinRule::Submit, false, false}; }

// Two equations crossing at (0, 0): 1 + 2 = 3 across, 1 + 3 = 4 down.
const std::vector<std::string> kCross = {
    "_1 + _2 = 3",
    "+ . . . .",
    "_3 . . . .",
    "= . . . .",
    "4 . . . .",
};

TEST(BoardState, WonWhenEveryEquationThroughEveryBlankHolds) {
    BoardState s = stateOf(kCross);
    EXPECT_EQ(put(s, 1, 0, 0).win, Win::No);
    // 1 + 2 = 3 now holds across, but the line down still lacks its 3, so one right equation is
    // not enough.
    MoveOutcome out = put(s, 2, 0, 2);
    EXPECT_EQ(out.win, Win::No);
    EXPECT_TRUE(out.saveWanted) << "a placement that does not win asks for a save";
    EXPECT_EQ(put(s, 3, 2, 0).win, Win::Won);
    EXPECT_TRUE(s.finished());
    // The win is reported by the placement that completes the board. Asking again gives No, though
    // both equations still hold, so a caller cannot take a second win from it.
    EXPECT_EQ(s.checkWin().win, Win::No) << "a board is won once";
}

TEST(BoardState, AWrongNumberStopsTheWinAndShowsWrong) {
    BoardState s = stateOf(kCross);
    put(s, 1, 0, 0);
    put(s, 3, 0, 2); // 1 + 3 = 3
    // Every blank is filled now, yet the board is not won, because FillRight asks for right
    // equations and not just for full blanks.
    const MoveOutcome out = put(s, 2, 2, 0);
    EXPECT_EQ(out.win, Win::No);
    EXPECT_EQ(s.cellAt(0, 2)->look, Look::Error);
    EXPECT_EQ(s.cellAt(2, 0)->look, Look::Error) << "1 + 2 = 4 down is wrong too";
    EXPECT_EQ(s.mistakes(), 0) << "only the daily challenge counts mistakes";
}

TEST(BoardState, AThreeOperandQuotientThatIsNotWholeIsWrong) {
    // Whole-number division would make 7 / 2 = 3 and 1 + 3 = 4, which looks right. The quotient
    // must be checked for a remainder before the sides are compared.
    BoardState s = stateOf({"1 + _7 / 2 = 4"}, daily());
    const MoveOutcome out = put(s, 7, 0, 2);
    EXPECT_TRUE(out.wrong) << "1 + 7 / 2 is 4.5";
    EXPECT_EQ(out.mistakes, 1);
    EXPECT_EQ(out.win, Win::No);
    ASSERT_EQ(out.judged.size(), 1u);
    // A judged result is -1 for a wrong equation and 1 for a right one.
    EXPECT_EQ(out.judged[0].result, -1);
}

TEST(BoardState, ARunOfSevenIsReadFromItsLastCell) {
    // Multiplication goes first: 2 + 3 x 4 is 14, while reading left to right would give 20.
    // Filling the last cell also means the run has to be followed back to its start.
    BoardState s = stateOf({"2 + 3 x 4 = _14"});
    const MoveOutcome out = put(s, 14, 0, 6);
    ASSERT_EQ(out.judged.size(), 1u);
    EXPECT_EQ(out.judged[0].equation.tiles.size(), 7u);
    EXPECT_EQ(out.judged[0].result, 1);
    EXPECT_EQ(out.win, Win::Won);
}

TEST(BoardState, TilesLeftInTheTrayDoNotStopAFilledRightBoard) {
    // After a hint and a retry the tray may hold a tile more than there are blanks.
    BoardState s = stateOf({"_1 + 2 = 3"});
    // The arguments are the value and the slot. This spare 5 stays in the tray while the single
    // blank is filled.
    s.addTile(5, 1);
    EXPECT_EQ(put(s, 1, 0, 0).win, Win::Won);
}

TEST(BoardState, AnEndlessBoardIsNotWonByPlacement) {
    BoardState s = stateOf({"_1 + 2 = _3"}, endless());
    // With two blanks and three tiles one number always stays behind, so filling both blanks does
    // not make the board Full.
    s.addTile(5, 2);
    put(s, 1, 0, 0);
    MoveOutcome out = put(s, 3, 0, 4);
    EXPECT_EQ(out.win, Win::No) << "a number is left in the tray";
    EXPECT_TRUE(out.saveWanted);
    EXPECT_TRUE(out.paints.empty() || out.judged.empty()) << "no judgement while it is played";
    EXPECT_TRUE(out.judged.empty());

    BoardState full = stateOf({"_1 + 2 = _3"}, endless());
    put(full, 3, 0, 0); // wrong, but judged only at the submit
    out = put(full, 1, 0, 4);
    // Full says the tray is used up, not that the equations hold: 3 + 2 = 1 gets the same answer
    // as a right board would.
    EXPECT_EQ(out.win, Win::Full);
    EXPECT_EQ(full.mistakes(), 0);
}

TEST(BoardState, TheDeveloperSwitchWinsAnyPlacement) {
    BoardState s = stateOf(kCross, {WinRule::FillRight, false, true});
    // The 3 is not this blank's answer and two blanks are still empty, so nothing but the switch
    // can give this win.
    EXPECT_EQ(put(s, 3, 0, 0).win, Win::Won);
}

TEST(BoardState, OnlyAWrongCompleteEquationCostsADailyMistake) {
    BoardState s = stateOf(kCross, daily());
    // The outcome's mistakes are those this one move added; the board's mistakes() is the running
    // total.
    EXPECT_EQ(put(s, 3, 0, 0).mistakes, 0) << "both lines are incomplete";
    EXPECT_EQ(put(s, 2, 0, 2).mistakes, 1) << "3 + 2 = 3";
    EXPECT_EQ(s.takeBack(0, 0).mistakes, 0) << "taking a number out counts nothing";
    EXPECT_EQ(s.cellAt(0, 2)->look, Look::Normal) << "its line is incomplete again";
    EXPECT_EQ(s.mistakes(), 1);
}

TEST(BoardState, BothEquationsWrongCountOneMistake) {
    BoardState s = stateOf(kCross, daily());
    s.addTile(9, 3);
    put(s, 2, 0, 2);
    put(s, 3, 2, 0);
    // The corner is filled last so that both lines become complete in the same move: 9 + 2 = 3
    // across and 9 + 3 = 4 down. The count goes by placement, not by equation.
    const MoveOutcome out = put(s, 9, 0, 0);
    EXPECT_TRUE(out.wrong);
    EXPECT_EQ(out.mistakes, 1);
    EXPECT_EQ(s.cellAt(0, 0)->look, Look::Error);
}

TEST(BoardState, ASwapExchangesTwoNumbersAndCostsAtMostOneMistake) {
    BoardState s = stateOf(kCross, daily());
    put(s, 2, 0, 0);
    put(s, 1, 0, 2);
    // Before this, 2 + 1 = 3 held across and cost nothing, although both numbers sit in each
    // other's blanks.
    put(s, 3, 2, 0);
    EXPECT_EQ(s.mistakes(), 1) << "2 + 3 = 4 down is wrong";
    const int before = s.mistakes();
    // The swap gives 1 + 2 = 3 across and 1 + 3 = 4 down. Judging must wait until both cells have
    // their new numbers, or a half-done swap would be judged as 1 + 1 = 3.
    const MoveOutcome out = s.swap(0, 0, 0, 2);
    EXPECT_EQ(s.cellAt(0, 0)->fillValue, 1);
    EXPECT_EQ(s.cellAt(0, 2)->fillValue, 2);
    EXPECT_EQ(out.win, Win::Won);
    EXPECT_EQ(s.mistakes(), before) << "the swap's checks find the board right";
    EXPECT_FALSE(s.pendingSwap()) << "both cells were checked";

    // A swap whose two checks are both wrong costs one.
    BoardState w = stateOf({"_1 + _2 = 4"}, daily());
    put(w, 1, 0, 0);
    put(w, 2, 0, 2);
    const int m = w.mistakes();
    // Both cells lie on the same line, 2 + 1 = 4, so both checks find it wrong, but the swap as a
    // whole adds one mistake.
    const MoveOutcome sw = w.swap(0, 0, 0, 2);
    EXPECT_EQ(sw.mistakes, 1);
    EXPECT_EQ(w.mistakes(), m + 1);
    // A swap moves numbers between blanks without passing through the tray, so both tiles stay
    // used.
    for (const auto& t : w.tray()) EXPECT_TRUE(t.used);
}

TEST(BoardState, ADragFromABlankToNowhereSendsItsNumberHome) {
    BoardState s = stateOf(kCross);
    put(s, 1, 0, 0);
    // Taking back empties the blank and frees the tile at once; lifted is that tile's tray index,
    // or negative when nothing was lifted.
    MoveOutcome out = s.takeBack(0, 0);
    ASSERT_GE(out.lifted, 0);
    EXPECT_EQ(s.cellAt(0, 0)->fillValue, cellcode::EmptyBlank);
    EXPECT_FALSE(s.tray()[static_cast<size_t>(out.lifted)].used);
    // The drag ends here without a new blank. The save is asked for because the board has changed
    // since the number was lifted.
    out = s.dropNowhere(out.lifted);
    EXPECT_TRUE(out.saveWanted);
    EXPECT_EQ(out.win, Win::No);
}

TEST(BoardState, ATapOnAFilledBlankSendsTheOldNumberHome) {
    BoardState s = stateOf(kCross);
    put(s, 2, 0, 0);
    const MoveOutcome out = put(s, 1, 0, 0);
    // tilesHome holds tray indices, not values, so the value has to be read through the tray.
    ASSERT_EQ(out.tilesHome.size(), 1u);
    EXPECT_EQ(s.tray()[static_cast<size_t>(out.tilesHome[0])].value, 2);
    EXPECT_FALSE(s.tray()[static_cast<size_t>(out.tilesHome[0])].used);
    EXPECT_EQ(s.cellAt(0, 0)->fillValue, 1);
}

TEST(BoardState, AFlightSendsTheOldNumberHomeAsItStartsAndFillsTheBlankAsItLands) {
    BoardState s = stateOf(kCross);
    put(s, 2, 0, 0);
    const int one = tileOf(s, 1);
    // A placement in two halves: beginPlace frees the old number's tile, and endPlace writes the
    // new number and marks its tile used. In between, the blank still shows the 2 although the
    // tile of that 2 is already free.
    const MoveOutcome start = s.beginPlace(one, 0, 0);
    ASSERT_EQ(start.tilesHome.size(), 1u);
    const TrayTile& two = s.tray()[static_cast<size_t>(start.tilesHome[0])];
    EXPECT_EQ(two.value, 2);
    EXPECT_FALSE(two.used);
    EXPECT_EQ(s.cellAt(0, 0)->fillValue, 2) << "the blank keeps its number while the tile flies";
    EXPECT_FALSE(s.tray()[static_cast<size_t>(one)].used);
    EXPECT_TRUE(start.paints.empty());

    const MoveOutcome land = s.endPlace(one, 0, 0);
    EXPECT_TRUE(land.tilesHome.empty()) << "the old number went home once";
    EXPECT_EQ(s.cellAt(0, 0)->fillValue, 1);
    EXPECT_TRUE(s.tray()[static_cast<size_t>(one)].used);
    EXPECT_FALSE(land.paints.empty());
}

TEST(BoardState, TheHalvesOfAFlightDoWhatOnePlacementDoes) {
    BoardState whole = stateOf(kCross, daily());
    put(whole, 3, 0, 0);
    // The copy is taken after the first 3 is placed, so both boards start alike with a number to
    // send home and the same mistake count.
    BoardState halves = whole;
    const MoveOutcome a = whole.place(tileOf(whole, 1), 0, 0, true);
    const int tile = tileOf(halves, 1);
    MoveOutcome b = halves.beginPlace(tile, 0, 0);
    // Merging is needed for the comparison: the tile sent home is in the first half's outcome, the
    // paints are in the second's. The last argument, true, fixes the cell as a hint does.
    b.merge(halves.endPlace(tile, 0, 0, true));
    EXPECT_EQ(a.paints, b.paints);
    EXPECT_EQ(a.tilesHome, b.tilesHome);
    EXPECT_EQ(a.mistakes, b.mistakes);
    EXPECT_EQ(whole.mistakes(), halves.mistakes());
    EXPECT_TRUE(halves.cellAt(0, 0)->fixed());
}

TEST(BoardState, SelectingTogglesAndAPlacementClearsIt) {
    BoardState s = stateOf(kCross);
    EXPECT_TRUE(s.select(0, 0));
    // select returns whether the blank is chosen afterwards, so the second tap on it gives false.
    EXPECT_FALSE(s.select(0, 0));
    EXPECT_FALSE(s.select(0, 4)) << "a fixed cell is not selectable";
    s.select(0, 2);
    put(s, 2, 0, 2);
    EXPECT_FALSE(s.selected());
}

TEST(BoardState, ChoosingABlankKeepsItChosenAndNeverChoosesAFixedCell) {
    BoardState s = stateOf(kCross);
    s.setSelected(0, 2);
    s.setSelected(0, 2);
    EXPECT_EQ(s.selected(), std::optional(std::pair(0, 2)));
    // A refused choice leaves the earlier one standing instead of clearing it.
    s.setSelected(0, 4);
    EXPECT_EQ(s.selected(), std::optional(std::pair(0, 2)));
    EXPECT_FALSE(s.select(0, 2)) << "a tap on the chosen blank lets it go";
}

TEST(BoardState, AHintSolvesTheFirstWrongNumberBeforeTheFirstEmptyBlank) {
    BoardState s = stateOf({"_1 + _2 = _3"});
    put(s, 3, 0, 2); // wrong in the second blank; the first is empty
    // The line is still incomplete, so no equation can show the 3 as wrong. The hint compares a
    // number with its own blank's answer, which is 2 here.
    const auto plan = s.planHint();
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->col, 2);
    EXPECT_TRUE(plan->clearsWrong);
    const auto out = s.hint();
    ASSERT_TRUE(out);
    EXPECT_TRUE(s.cellAt(0, 2)->fixed());
    EXPECT_EQ(s.cellAt(0, 2)->showValue(), 2);
    EXPECT_FALSE(s.tray()[static_cast<size_t>(tileOf(s, 3))].used) << "the wrong 3 went home";
}

TEST(BoardState, AHintTakesItsAnswerOutOfTheBlankThatHoldsIt) {
    BoardState s = stateOf({"_1 + _2 = 3"});
    put(s, 2, 0, 0);
    put(s, 1, 0, 2);
    // 2 + 1 = 3 holds, yet the first blank has 2 where its answer is 1, so the hint still acts.
    // The one tile with value 1 lies in the other blank and has to be taken from there.
    const auto out = s.hint();
    ASSERT_TRUE(out);
    EXPECT_TRUE(s.cellAt(0, 0)->fixed());
    EXPECT_EQ(s.cellAt(0, 0)->showValue(), 1);
    EXPECT_EQ(s.cellAt(0, 2)->fillValue, cellcode::EmptyBlank) << "the robbed blank stays empty";
    EXPECT_EQ(s.usedHint(), 0) << "spending a hint is the caller's";
}

TEST(BoardState, AHintLeavesCellsAndTilesInFlightAlone) {
    BoardState s = stateOf(kCross);
    put(s, 2, 0, 0); // wrong: the hint's first choice
    const int one = tileOf(s, 1);
    auto plan = s.planHint();
    ASSERT_TRUE(plan);
    EXPECT_EQ(std::pair(plan->row, plan->col), std::pair(0, 0));
    EXPECT_EQ(plan->freeTile, one);

    // The arguments are the cells and the tiles in flight. Leaving out the tile does not change
    // the chosen cell, and noTile stays false because the answer exists and is just busy.
    plan = s.planHint({{}, {one}});
    ASSERT_TRUE(plan);
    EXPECT_EQ(std::pair(plan->row, plan->col), std::pair(0, 0));
    EXPECT_EQ(plan->freeTile, -1) << "the free 1 is on its way somewhere";
    EXPECT_FALSE(plan->noTile);

    // With (0, 0) left out, the next choice is the empty blank at (0, 2). Its answer 2 lies in the
    // cell left out, so the plan has neither a free tile nor a blank to rob.
    plan = s.planHint({{{0, 0}}, {}});
    ASSERT_TRUE(plan);
    EXPECT_EQ(std::pair(plan->row, plan->col), std::pair(0, 2)) << "a flight's cell is not the hint's";
    EXPECT_EQ(plan->freeTile, -1);
    EXPECT_FALSE(plan->robFrom) << "nor is the 2 in it to be taken";
    // Asked without the cells in flight, robFor still names (0, 0), so leaving them out is up to
    // the plan.
    EXPECT_EQ(s.robFor(0, 2), std::optional(std::pair(0, 0)));
}

TEST(BoardState, AHintWithNothingToHelpDoesNothing) {
    BoardState s = stateOf({"_1 + 2 = 3"});
    put(s, 1, 0, 0);
    EXPECT_FALSE(s.hint());
    BoardState none = stateOf({"_1 + 2 = 3"});
    // A new board of the same side has no cells and no tray. One blank is then added by hand,
    // giving a blank whose answer no tile can supply.
    none = BoardState(none.matrixLength());
    none.putCell(0, 0, 1, cellcode::EmptyBlank);
    const auto plan = none.planHint();
    // The plan is still returned, with noTile set, so a caller can tell a missing tile from a
    // board that needs no help; hint() itself gives nothing in both cases.
    ASSERT_TRUE(plan);
    EXPECT_TRUE(plan->noTile);
    EXPECT_FALSE(none.hint());
}

TEST(BoardState, AHintedDailyCellInAWrongEquationCountsTwoMistakes) {
    BoardState s = stateOf({"_1 + _2 = _3"}, daily());
    // The spare 5 and 6 fill blanks wrongly while the tile with the 1 stays free for the hint.
    s.addTile(5, 3);
    s.addTile(6, 4);
    put(s, 5, 0, 0);
    put(s, 2, 0, 2);
    put(s, 6, 0, 4); // 5 + 2 = 6
    ASSERT_EQ(s.mistakes(), 1);
    // The hint puts 1 in the first blank; 1 + 2 = 6 stays wrong because of the 6.
    const auto out = s.hint();
    ASSERT_TRUE(out);
    EXPECT_EQ(out->mistakes, 2) << "one for the landing, one for the fixing";
    // One mistake from 5 + 2 = 6, then two from the hint on 1 + 2 = 6.
    EXPECT_EQ(s.mistakes(), 3);
    EXPECT_TRUE(s.cellAt(0, 0)->fixed());
}

TEST(BoardState, RetryEmptiesTheBlanksAndSetsTheDailyMistakesToZero) {
    BoardState s = stateOf({"_1 + _2 = _3"}, daily());
    put(s, 3, 0, 0);
    put(s, 2, 0, 2);
    put(s, 1, 0, 4); // 3 + 2 = 1
    ASSERT_GT(s.mistakes(), 0);
    s.setUsedHint(2);
    // The list gives old indices in their new order: index 2 comes first, so the tiles 1, 2, 3
    // become 3, 1, 2. Unlike orderTray, retry then numbers the slots afresh from 0.
    const MoveOutcome out = s.retry({2, 0, 1});
    EXPECT_TRUE(out.saveWanted);
    EXPECT_EQ(s.mistakes(), 0);
    EXPECT_EQ(s.usedHint(), 0);
    EXPECT_EQ(s.cellAt(0, 0)->fillValue, cellcode::EmptyBlank);
    ASSERT_EQ(s.tray().size(), 3u);
    EXPECT_EQ(s.tray()[0].value, 3) << "the tray takes the given order";
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(s.tray()[i].used);
        EXPECT_EQ(s.tray()[i].slot, i);
    }
    SavedGame g{s};
    EXPECT_EQ(saveJson(g)["mistake"], 0);
}

TEST(BoardState, RetryKeepsAHintedCellFixedAndItsTileOutOfTheTray) {
    BoardState s = stateOf({"_1 + _2 = _3"});
    put(s, 3, 0, 4);
    // The 3 is already right, so the hint goes to the first empty blank and fixes its 1 there.
    ASSERT_TRUE(s.hint());
    ASSERT_TRUE(s.cellAt(0, 0)->fixed());
    s.retry();
    EXPECT_TRUE(s.cellAt(0, 0)->fixed());
    EXPECT_EQ(s.cellAt(0, 0)->showValue(), 1);
    EXPECT_EQ(s.cellAt(0, 4)->fillValue, cellcode::EmptyBlank);
    int inTray = 0;
    for (const auto& t : s.tray()) {
        if (t.value == 1) {
            EXPECT_TRUE(t.used);
            EXPECT_EQ(t.slot, -1);
        }
        // Free tiles get slots 0 and 1 in tray order, and the hinted tile is passed over without
        // leaving a gap.
        if (!t.used) EXPECT_EQ(t.slot, inTray++);
    }
    EXPECT_EQ(inTray, 2);
    put(s, 2, 0, 2);
    // The two tiles left are enough to win, since the fixed 1 counts in 1 + 2 = 3.
    EXPECT_EQ(put(s, 3, 0, 4).win, Win::Won);
}

TEST(BoardState, SortPutsTrayTilesFirstByNumberAndUsedOnesWithoutSlot) {
    BoardState s = stateOf({"_9 + _2 = _11", ". . . . .", "_4 - _1 = _3"});
    put(s, 2, 0, 2);
    const std::vector<int> order = s.sort();
    ASSERT_EQ(order.size(), 6u);
    std::vector<int> values;
    // A used tile is written as a negative number so that one list shows both the order and the
    // use.
    for (const auto& t : s.tray()) values.push_back(t.used ? -t.value : t.value);
    EXPECT_EQ(values, (std::vector<int>{1, 3, 4, 9, 11, -2}));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(s.tray()[i].slot, i);
    EXPECT_EQ(s.tray()[5].slot, -1);
    // The 2 leaves the board: its tile takes the highest slot no tile holds.
    const MoveOutcome back = s.takeBack(0, 2);
    ASSERT_EQ(back.lifted, 5);
    // The five free tiles hold slots 0 to 4, which leaves 5 as the highest free one of the six.
    EXPECT_EQ(s.tray()[5].slot, 5);
}

// Numbers taken back after a sort each take the highest slot still free, down to the first.
TEST(BoardState, TilesTakenBackAfterASortFillTheFreeSlotsDownToTheFirst) {
    BoardState s = stateOf({"_9 + _2 = _11", ". . . . .", "_4 - _1 = _3"});
    const std::pair<int, int> blanks[] = {{0, 0}, {0, 2}, {0, 4}, {2, 0}, {2, 2}, {2, 4}};
    for (const auto& [r, c] : blanks) put(s, s.cellAt(r, c)->value, r, c);
    s.sort();
    // All six numbers are on the board, so after the sort no tile holds a slot and all six slots
    // are free.
    for (const auto& t : s.tray()) ASSERT_EQ(t.slot, -1);
    std::vector<int> slots;
    for (const auto& [r, c] : blanks) {
        const MoveOutcome back = s.takeBack(r, c);
        ASSERT_GE(back.lifted, 0);
        slots.push_back(s.tray()[static_cast<size_t>(back.lifted)].slot);
    }
    EXPECT_EQ(slots, (std::vector<int>{5, 4, 3, 2, 1, 0}));
}

// A cell judged again counts a daily mistake only when asked to.
TEST(BoardState, AJudgementCountsADailyMistakeOnlyWhenAsked) {
    BoardState s = stateOf(kCross, daily());
    put(s, 3, 0, 0);
    put(s, 2, 0, 2); // 3 + 2 = 3
    ASSERT_EQ(s.mistakes(), 1);
    const MoveOutcome quiet = s.judge(0, 2, false);
    EXPECT_TRUE(quiet.wrong);
    EXPECT_EQ(quiet.mistakes, 0);
    EXPECT_FALSE(quiet.judged.empty());
    EXPECT_EQ(s.mistakes(), 1);
    const MoveOutcome counted = s.judge(0, 2, true);
    EXPECT_EQ(counted.mistakes, 1);
    EXPECT_EQ(s.mistakes(), 2);
    // A place without a cell is accepted and gives an empty outcome, even when counting is asked
    // for.
    EXPECT_EQ(s.judge(4, 4, true).mistakes, 0) << "no cell there, nothing judged";
}

TEST(BoardState, ATileInFlightKeepsItsPlaceInTheSortButTakesNoSlot) {
    BoardState s = stateOf({"_9 + _2 = _11", ". . . . .", "_4 - _1 = _3"});
    const int four = tileOf(s, 4);
    // The 4 is sorted among the others by value but gets slot -1, and the numbering does not leave
    // a gap for it: the 3 has slot 2 and the 9 gets slot 3.
    s.sort({four});
    std::vector<int> values, slots;
    for (const auto& t : s.tray()) {
        values.push_back(t.value);
        slots.push_back(t.slot);
    }
    EXPECT_EQ(values, (std::vector<int>{1, 2, 3, 4, 9, 11}));
    EXPECT_EQ(slots, (std::vector<int>{0, 1, 2, -1, 3, 4}));
}

TEST(BoardState, TheTrayTakesANewOrderOnlyFromAPermutation) {
    BoardState s = stateOf(kCross);
    s.orderTray({2, 0, 1});
    EXPECT_EQ(s.tray()[0].value, 3);
    EXPECT_EQ(s.tray()[0].slot, 2) << "a tile keeps its slot";
    // A repeated index, a missing one and one past the end. Each list is refused as a whole, since
    // following it would lose or double a tile.
    for (const std::vector<int>& bad : {std::vector<int>{0, 0, 1}, std::vector<int>{0, 1}, std::vector<int>{0, 1, 3}}) {
        s.orderTray(bad);
        EXPECT_EQ(s.tray()[0].value, 3);
        EXPECT_EQ(s.tray()[1].value, 1);
    }
}

TEST(BoardState, ACopyIsAValueOfItsOwn) {
    BoardState a = stateOf(kCross);
    BoardState b = a;
    put(b, 1, 0, 0);
    EXPECT_EQ(a.cellAt(0, 0)->fillValue, cellcode::EmptyBlank);
    EXPECT_EQ(b.cellAt(0, 0)->fillValue, 1);
    a = b;
    put(a, 2, 0, 2);
    EXPECT_EQ(b.cellAt(0, 2)->fillValue, cellcode::EmptyBlank);
    // The copy carried the 1 along, so this 2 completes 1 + 2 = 3 in a while the same blank in b
    // stays empty.
    EXPECT_EQ(a.cellAt(0, 2)->look, Look::Finish);
}

} // namespace
