// Boards played as a player would, through the headless harness: taps, drags, swaps, drops on
// no blank, sorting, retrying, the win test, and the faults of flights, drags and tray slots.
#include <set>

#include "BoardFixture.h"
#include "rules/CellCode.h"
#include "foundation/core/LocalStorage.h"

using namespace sl;
using namespace sl::test;

namespace {

using Face = GridItem::Face;
using Tone = GridItem::Tone;

// The across equation 3 + 4 = 7 and the down equation 4 + 2 = 6 share the blank at (0, 2), so one
// number there decides both. The tray holds a 4 and a 2.
const std::vector<std::string> kCrossing = {
    "3 + _4 = 7",
    ". . + . .",
    ". . _2 . .",
    ". . = . .",
    ". . 6 . .",
};

// Two equations apart, each with one blank: (0, 0) wants 2, (2, 0) wants 4.
const std::vector<std::string> kTwoRows = {
    "_2 + 3 = 5",
    ". . . . .",
    "_4 + 1 = 5",
};

// Solvers that fill each blank with its own number, checking after every move so that a failure
// names the cell at which play went wrong.
class BoardPlay : public BoardTest {
protected:
    // The blank is selected first, since a tapped tile flies to the selected blank. The wait lets
    // the flight land before the next blank is tapped.
    void solveByTaps() {
        for (GridItem* b : blanks()) {
            tapCell(b);
            ASSERT_EQ(board().getSelectGrid(), b);
            tapTile(freeTile(b->getValue()));
            settle(0.5f);
            ASSERT_EQ(b->getFillValue(), b->getValue()) << b->node()->name();
        }
    }
    // No wait is needed between moves: a dropped number is in its blank as soon as the pointer is
    // released.
    void solveByDrags() {
        for (GridItem* b : blanks()) {
            dragTileOnto(freeTile(b->getValue()), b);
            ASSERT_EQ(b->getFillValue(), b->getValue()) << b->node()->name();
        }
    }
    // Covers fixed numbers and operators as well as blanks, and skips the squares that have no
    // cell.
    void expectAllFinished() {
        for (int r = 0; r < board().matrixLength(); ++r)
            for (int c = 0; c < board().matrixLength(); ++c)
                if (GridItem* g = cell(r, c)) {
                    EXPECT_EQ(g->face(), Face::Finish) << g->node()->name();
                }
    }
};

} // namespace

// Also pins the sounds of play by taps: one click for each blank selected and one fly for each
// tile sent, with no click for the tile's tap.
TEST_F(BoardPlay, GeneratedBoardWonByTaps) {
    startGenerated(2, 11);
    ASSERT_FALSE(blanks().empty());
    ASSERT_EQ(tiles().size(), blanks().size());
    solveByTaps();
    EXPECT_EQ(wins, 1);
    EXPECT_FALSE(board().isRunning()) << "a won board stops its timer";
    expectAllFinished();
    // Placed tiles stay in the tray's list, marked as used and hidden, so that they can come home
    // later.
    for (GridItem* t : tiles()) {
        EXPECT_TRUE(t->getOptionUse());
        EXPECT_FALSE(t->node()->activeSelf()) << "a placed tile is hidden";
    }
    const int n = static_cast<int>(blanks().size());
    EXPECT_EQ(count("number_fly"), n);
    EXPECT_EQ(count("number_click"), n) << "each blank's tap";
}

// The same win by the other route: each drop clicks once, and nothing flies.
TEST_F(BoardPlay, GeneratedBoardWonByDrags) {
    startGenerated(3, 23);
    solveByDrags();
    EXPECT_EQ(wins, 1);
    expectAllFinished();
    EXPECT_EQ(count("number_click"), static_cast<int>(blanks().size()));
    EXPECT_EQ(count("number_fly"), 0);
}

// Selection is a toggle, and the marker image follows it. Both taps click, the one that deselects
// included.
TEST_F(BoardPlay, TappingTheSelectedBlankAgainDeselectsIt) {
    startPicture(kCrossing);
    GridItem* b = cell(0, 2);
    tapCell(b);
    EXPECT_EQ(board().getSelectGrid(), b);
    EXPECT_TRUE(board().selectImage->node()->activeSelf());
    tapCell(b);
    EXPECT_EQ(board().getSelectGrid(), nullptr);
    EXPECT_FALSE(board().selectImage->node()->activeSelf());
    EXPECT_EQ(count("number_click"), 2);
}

// 4 + 3 = 5 is wrong, so the blank shows an error until 2 replaces the 4. The displaced tile must
// become free, visible and usable again, not just leave the cell.
TEST_F(BoardPlay, TapOnAFilledBlankSendsTheOldNumberHome) {
    startPicture(kTwoRows);
    GridItem* b = cell(0, 0);
    GridItem* four = freeTile(4);
    GridItem* two = freeTile(2);
    // Taken before any tile moves, as the place to compare with at the end.
    const Vec3 slotOfFour = four->node()->localPosition();
    tapCell(b);
    tapTile(four);
    settle(0.5f);
    ASSERT_EQ(b->getFillValue(), 4);
    EXPECT_EQ(b->face(), Face::Error);
    tapCell(b);
    tapTile(two);
    settle(0.5f);
    EXPECT_EQ(b->getFillValue(), 2);
    EXPECT_EQ(b->face(), Face::Finish);
    EXPECT_FALSE(four->getOptionUse());
    EXPECT_TRUE(four->node()->activeSelf());
    EXPECT_LT(Vec3::distance(four->node()->localPosition(), slotOfFour), 0.01f) << "back in its slot";
}

TEST_F(BoardPlay, SwapBetweenBlanks) {
    startPicture(kTwoRows);
    // Must follow startPicture, which installs a plain mode of its own and would undo the daily
    // rules.
    useDailyRules("Daily_20260101");
    GridItem* top = cell(0, 0);
    GridItem* bottom = cell(2, 0);
    dragTileOnto(freeTile(4), top);
    dragTileOnto(freeTile(2), bottom);
    ASSERT_EQ(top->getFillValue(), 4);
    ASSERT_EQ(bottom->getFillValue(), 2);
    // 4 + 3 = 5 and 2 + 1 = 5 are both wrong, which costs one mistake each.
    EXPECT_EQ(board().mistakeCount(), 2);

    // A swap has two stages: the dragged 4 fills the lower blank at once, while the displaced 2
    // travels to the upper one. The board is won only when the 2 arrives, giving 2 + 3 = 5 and 4 +
    // 1 = 5.
    dragCellOnto(top, bottom);
    EXPECT_EQ(bottom->getFillValue(), 4) << "the target is filled at once";
    EXPECT_EQ(top->getFillValue(), cellcode::EmptyBlank) << "the origin waits for the displaced number";
    EXPECT_TRUE(board().swapInfo().has_value());
    settle(0.4f);
    EXPECT_EQ(top->getFillValue(), 2);
    EXPECT_EQ(board().mistakeCount(), 2) << "a swap that puts both right costs nothing";
    EXPECT_FALSE(board().swapInfo().has_value());
    EXPECT_EQ(wins, 1);
    for (GridItem* t : tiles()) EXPECT_TRUE(t->getOptionUse());
}

// Tries both origins of a failed drop, a tile from the tray and a number already on the board.
// Either way the tile must end in the slot it started from.
TEST_F(BoardPlay, DropOnNoBlankSendsTheTileHome) {
    startPicture(kTwoRows);
    GridItem* two = freeTile(2);
    const Vec3 slot = two->node()->localPosition();
    // Far right of the board, where there is no cell.
    dragTileTo(two, liftedDropPoint(*cell(2, 4)->node()) + Vec2{300, 0});
    settle(0.5f);
    EXPECT_FALSE(two->getOptionUse());
    EXPECT_TRUE(two->node()->activeSelf());
    EXPECT_LT(Vec3::distance(two->node()->localPosition(), slot), 0.01f);
    EXPECT_EQ(cell(0, 0)->getFillValue(), cellcode::EmptyBlank);

    // A number dragged off the board ends in the tray and its blank stays empty.
    dragTileOnto(two, cell(0, 0));
    ASSERT_EQ(cell(0, 0)->getFillValue(), 2);
    h().frame();
    // Dropping on the tray itself is no special case: the blank empties, loses its result look,
    // and the tile is free again.
    dragCellTo(cell(0, 0), screenOf(*board().optionsContent));
    settle(0.5f);
    EXPECT_EQ(cell(0, 0)->getFillValue(), cellcode::EmptyBlank);
    EXPECT_EQ(cell(0, 0)->face(), Face::Unknow);
    EXPECT_FALSE(two->getOptionUse());
    EXPECT_LT(Vec3::distance(two->node()->localPosition(), slot), 0.01f);
    EXPECT_EQ(wins, 0);
    // The return was saved.
    EXPECT_NE(LocalStorage::GetString("normal").find("[0,0,2,-1]"), std::string::npos);
}

// The sort before the retry matters: it takes the slots of the two placed tiles away, so the retry
// has to hand out slots again and not merely show the tiles.
TEST_F(BoardPlay, RetryEmptiesTheBoardAndTheBoardCanStillBeWon) {
    startGenerated(1, 5);
    const auto all = blanks();
    ASSERT_GE(all.size(), 2u);
    dragTileOnto(freeTile(all[0]->getValue()), all[0]);
    dragTileOnto(freeTile(all[1]->getValue()), all[1]);
    board().onClickSort();
    // Long enough for the clock to leave zero; otherwise the later check that the retry resets it
    // would prove nothing.
    settle(2.f);
    ASSERT_GT(board().timeSecond(), 0);

    board().onClickRetry();
    EXPECT_TRUE(board().isRunning());
    for (GridItem* b : blanks()) {
        EXPECT_EQ(b->getFillValue(), cellcode::EmptyBlank);
        EXPECT_EQ(b->face(), Face::Unknow);
    }
    // A set drops duplicates, so a size equal to the number of tiles means that no two share a
    // slot.
    std::set<int> slots;
    for (GridItem* t : tiles()) {
        EXPECT_FALSE(t->getOptionUse());
        EXPECT_TRUE(t->node()->activeSelf());
        slots.insert(t->getOptionIndex());
    }
    EXPECT_EQ(slots.size(), tiles().size());
    EXPECT_EQ(*slots.begin(), 0);
    EXPECT_EQ(board().timeSecond(), 0);
    EXPECT_EQ(board().mistakeCount(), 0);
    settle();
    solveByDrags();
    EXPECT_EQ(wins, 1);
}

TEST_F(BoardPlay, WonWhileTilesStayInTheTray) {
    // A board after a hint and a retry: the hinted cell is fixed and its tile is back in the tray.
    startPicture(kTwoRows);
    // The saved text is edited to reach this state directly. The first map entry is cell (0, 0),
    // and its fourth value is the fill state.
    OrderedJson save = board().buildSaveJson();
    save["map"][0][3] = cellcode::Fixed; // (0, 0) was hinted
    LocalStorage::SetString("normal", save.dump());
    board().init();
    board().recoverFromLocal("normal");
    settle();
    // The fixed cell no longer counts as a blank, yet both tiles are restored, so one tile more
    // than needed remains.
    ASSERT_EQ(blanks().size(), 1u);
    ASSERT_EQ(tiles().size(), 2u);
    dragTileOnto(freeTile(4), cell(2, 0));
    // The win depends on the blanks, not on an empty tray: 4 goes into the only blank left and the
    // 2 stays where it is.
    EXPECT_EQ(wins, 1) << "every blank holds its number";
    EXPECT_NE(freeTile(2), nullptr) << "the hinted number's tile is left over";
}

// Plays the crossing twice, first with its down equation incomplete and then with it wrong, to
// show which equation decides the look of the shared cell.
TEST_F(BoardPlay, SharedCellOfARightAndAWrongEquationShowsWrong) {
    startPicture(kCrossing);
    dragTileOnto(freeTile(4), cell(0, 2)); // 3 + 4 = 7 holds
    for (int c = 0; c < 5; ++c) EXPECT_EQ(cell(0, c)->face(), Face::Finish) << c;
    // The blank at (2, 2) is still empty, so the operator above it is not judged yet.
    EXPECT_EQ(cell(1, 2)->face(), Face::Know) << "the down equation is incomplete";

    // Give the down equation a wrong number: 4 + 4 = 6 (with a second 4 from a restored tray).
    OrderedJson save = board().buildSaveJson();
    // Adds a third tile, another 4, because the first one is already on the board and the
    // picture's tray has no spare.
    save["option"].push_back(OrderedJson::array({2, 4, 0}));
    LocalStorage::SetString("normal", save.dump());
    board().init();
    board().recoverFromLocal("normal");
    settle();
    dragTileOnto(freeTile(4), cell(2, 2));
    // Across, 3 + 4 = 7 still holds, but down, 4 + 4 is 8 and not 6. A wrong equation outranks a
    // right one in the cell they share, while the other cells of the right one are untouched.
    EXPECT_EQ(cell(0, 2)->face(), Face::Error) << "the crossing cell follows its wrong equation";
    EXPECT_EQ(cell(0, 2)->tone(), Tone::Error);
    EXPECT_EQ(cell(0, 0)->face(), Face::Finish) << "the rest of the right equation stays finished";
    EXPECT_EQ(cell(0, 4)->face(), Face::Finish);
    EXPECT_EQ(cell(4, 2)->face(), Face::Know) << "a fixed number in a wrong equation keeps its look";
    EXPECT_EQ(cell(4, 2)->tone(), Tone::Normal);
    EXPECT_EQ(cell(2, 2)->face(), Face::Error);
}

// --- faults ---

TEST_F(BoardPlay, InitDuringAFlightForgetsTheOldBoard) {
    // Starting the second picture also runs the clock past the time a flight needs, so a landing
    // left over from the old board would show in the checks that follow.
    startPicture(kTwoRows);
    tapCell(cell(0, 0));
    tapTile(freeTile(2));
    // Makes sure that the next start really interrupts a flight; without it the test could pass on
    // a board at rest.
    ASSERT_TRUE(board().isFlying());
    startPicture(kCrossing); // init destroys the cells mid-flight
    EXPECT_EQ(board().getSelectGrid(), nullptr);
    EXPECT_FALSE(board().isFlying());
    EXPECT_FALSE(board().swapInfo().has_value());
    for (GridItem* b : blanks()) EXPECT_EQ(b->getFillValue(), cellcode::EmptyBlank);
    for (GridItem* t : tiles()) EXPECT_FALSE(t->getOptionUse());
    // The new board plays normally.
    tapCell(cell(0, 2));
    tapTile(freeTile(4));
    settle(0.5f);
    EXPECT_EQ(cell(0, 2)->getFillValue(), 4);
}

// Clears the board while a displaced number is on its way back to a cell that is about to vanish.
TEST_F(BoardPlay, ClearViewDuringADragAndASwapLeavesNothingBehind) {
    startPicture(kTwoRows);
    dragTileOnto(freeTile(4), cell(0, 0));
    dragTileOnto(freeTile(2), cell(2, 0));
    dragCellOnto(cell(0, 0), cell(2, 0)); // a swap's return is under way
    ASSERT_TRUE(board().swapInfo().has_value());
    board().clearView();
    EXPECT_FALSE(board().swapInfo().has_value());
    EXPECT_EQ(cell(0, 0), nullptr);
    // Had the swap finished, both equations would be right and a win would be counted, so zero
    // wins shows that its end was dropped.
    settle(0.5f); // the return's end must not touch the destroyed cells
    EXPECT_EQ(wins, 0);
}

// A blank is taken from the moment a tile flies towards it, although it holds no number yet.
TEST_F(BoardPlay, DropOnAFlightsTargetIsRefused) {
    startPicture(kTwoRows);
    GridItem* b = cell(0, 0);
    GridItem* two = freeTile(2);
    GridItem* four = freeTile(4);
    tapCell(b);
    tapTile(two);
    ASSERT_TRUE(board().isFlying());
    // While 2 is in the air, 4 is dropped onto the same blank.
    const Vec2 from = screenOf(*four->node());
    const Vec2 to = liftedDropPoint(*b->node());
    h().pressAt(from);
    // Fewer steps than the fixture's usual twelve, so that the release comes before the flight
    // lands.
    for (int i = 1; i <= 4; ++i) h().moveTo(Vec2::lerp(from, to, i / 4.f));
    h().releaseAt(to);
    settle(0.6f);
    EXPECT_EQ(b->getFillValue(), 2) << "the flight's number is not overwritten";
    EXPECT_TRUE(two->getOptionUse());
    EXPECT_FALSE(four->getOptionUse()) << "the refused tile is back in the tray";
    EXPECT_TRUE(four->node()->activeSelf());
}

// Without this rule one tile could fill two blanks, by its flight and by the drag.
TEST_F(BoardPlay, AFlyingTileCannotBePickedUp) {
    startPicture(kTwoRows);
    GridItem* two = freeTile(2);
    tapCell(cell(0, 0));
    tapTile(two);
    ASSERT_TRUE(board().isFlying());
    // Press where the tile is now and drag it onto the other blank.
    const Vec2 from = screenOf(*two->node());
    const Vec2 to = liftedDropPoint(*cell(2, 0)->node());
    h().pressAt(from);
    // One step halfway and then the release keep the gesture short, while the tile is still in the
    // air.
    h().moveTo(Vec2::lerp(from, to, 0.5f));
    h().releaseAt(to);
    settle(0.6f);
    EXPECT_EQ(cell(0, 0)->getFillValue(), 2);
    EXPECT_EQ(cell(2, 0)->getFillValue(), cellcode::EmptyBlank) << "placed once only";
}

// With six tiles, the sort gives the four free ones slots 0 to 3. The first number comes home to
// slot 5 and keeps it when placed again, so the second must settle for slot 4 even though slot 5
// looks empty.
TEST_F(BoardPlay, ReturnAfterASortNeverSharesASlot) {
    startGenerated(2, 31);
    const auto all = blanks();
    ASSERT_GE(all.size(), 4u);
    const int n = static_cast<int>(tiles().size());
    dragTileOnto(freeTile(all[0]->getValue()), all[0]);
    dragTileOnto(freeTile(all[1]->getValue()), all[1]);
    board().onClickSort();
    settle(0.5f);
    const Vec2 offBoard = screenOf(*board().optionsContent) + Vec2{0, -400};
    // The first number comes back to the highest free slot, and is placed again: its tile keeps
    // that slot while it is on the board.
    dragCellTo(all[0], offBoard);
    settle(0.5f);
    GridItem* back = freeTile(all[0]->getValue());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getOptionIndex(), n - 1);
    dragTileOnto(back, all[0]);
    ASSERT_TRUE(back->getOptionUse());
    // The second number must not take the slot the placed tile still holds.
    dragCellTo(all[1], offBoard);
    settle(0.5f);
    // Now the first number comes home as well, so the tray is full and a shared slot can no longer
    // hide behind a placed tile.
    dragCellTo(all[0], offBoard);
    settle(0.5f);
    std::set<int> taken;
    for (GridItem* t : tiles()) {
        if (t->getOptionUse()) continue;
        EXPECT_GE(t->getOptionIndex(), 0);
        EXPECT_TRUE(taken.insert(t->getOptionIndex()).second) << "slot " << t->getOptionIndex() << " twice";
    }
    // Used tiles were skipped above, so this count also proves that both numbers came back.
    EXPECT_EQ(static_cast<int>(taken.size()), n);
}

// If the tray held 5, 2 and 9 and the 2 were placed, the sort would give 5 slot 0 and 9 slot 1,
// while the 2 would hold -1.
TEST_F(BoardPlay, SortPutsTrayNumbersInOrderAndHidesUsedOnes) {
    startGenerated(2, 41);
    const auto all = blanks();
    dragTileOnto(freeTile(all[0]->getValue()), all[0]);
    board().onClickSort();
    settle(0.5f);
    // The slot counter moves on only for free tiles, so a gap left for a used one would fail.
    // Equal numbers may stand side by side, hence the comparison that allows them.
    int last = 0, slot = 0;
    for (GridItem* t : tiles()) {
        if (t->getOptionUse()) {
            EXPECT_EQ(t->getOptionIndex(), -1);
            continue;
        }
        EXPECT_GE(t->getValue(), last);
        last = t->getValue();
        EXPECT_EQ(t->getOptionIndex(), slot++);
    }
}
