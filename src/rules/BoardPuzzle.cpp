/*
 * Reads a level's cells once, in reading order, either to build the starting board and its tray or
 * to count what the puzzle holds. A value of 0 is a position without a cell, a positive one a
 * number, and signs have negative codes.
 */
#include "rules/BoardPuzzle.h"

#include <algorithm>
#include <string>

namespace sl::board {

BoardState newBoardState(const LevelBoard& puzzle, const BoardRules& rules) {
    BoardState state(puzzle.side, rules);
    for (int r = 0; r < puzzle.side; ++r)
        for (int c = 0; c < puzzle.side; ++c) {
            const LevelBoard::Cell& cell = puzzle.at(r, c);
            if (cell.value == 0) continue;
            state.putCell(r, c, cell.value, cell.blank ? cellcode::EmptyBlank : cellcode::Fixed);
            // A slot of -1 means none given yet.
            if (cell.blank) state.addTile(cell.value, -1);
        }
    return state;
}

MathInfo puzzleInfo(const LevelBoard& puzzle, int oneBlankEquations) {
    MathInfo info;
    // The limits start inverted, so the first cell found sets all four.
    int minRow = puzzle.side, maxRow = -1, minCol = puzzle.side, maxCol = -1;
    for (int r = 0; r < puzzle.side; ++r)
        for (int c = 0; c < puzzle.side; ++c) {
            const LevelBoard::Cell& cell = puzzle.at(r, c);
            if (cell.value == 0) continue;
            if (cell.blank) ++info.blank;
            else if (cell.value > 0) ++info.fill;
            else if (cell.value == cellcode::Equal) ++info.equations;
            minRow = std::min(minRow, r);
            maxRow = std::max(maxRow, r);
            minCol = std::min(minCol, c);
            maxCol = std::max(maxCol, c);
        }
    // Columns come first: columns 2 to 6 and rows 1 to 3 give "5*3".
    if (maxRow >= 0) info.grid = std::to_string(maxCol - minCol + 1) + "*" + std::to_string(maxRow - minRow + 1);
    info.one_blank_equation = oneBlankEquations;
    return info;
}

} // namespace sl::board
