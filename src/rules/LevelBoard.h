#pragma once
// A puzzle in the board's cell codes: one level of a level table, a generated puzzle or the
// tutorial's board. A table is {"1": level, ..., "N": level}; a level is an array of rows from
// the top, a row {"1": cell, ..., "n": cell}, and the side n is the number of keys of the first
// row. Cells: "+" "-" "*" "/" "=" are operators, a whole number above 0 a given number, below 0 a
// blank whose answer is its absolute value, anything else no cell.
#include <optional>
#include <vector>

#include "platform/core/Json.h"

namespace sl {

struct LevelBoard {
    struct Cell {
        int value = 0;      // 0 no cell; > 0 a number (for a blank, its answer); -1 "+" -2 "-" -3 "×" -4 "÷" -5 "="
        bool blank = false; // a blank, filled from the tray
    };
    int side = 0;
    std::vector<std::vector<Cell>> cells; // [row][column], side x side
    std::vector<int> tray;                // the blanks' answers in reading order (before any shuffle)
    int equations = 0;                    // number of "=" cells

    const Cell& at(int row, int col) const { return cells[row][col]; }
};

namespace levelboard {

// The largest side the generator makes, so the largest a table made from it can hold. A wider
// first row is damage and reads as no board: the board is side x side cells.
inline constexpr int MaxSide = 13;

// Number of levels of a table: its keys "1".."N".
int levelCount(const Json* table);
// Level `level` (1-based) of a table; nullopt when the table has no such level.
std::optional<LevelBoard> readLevel(const Json& table, int level);
// One level value (its array of rows); side 0 when it is no board or wider than MaxSide.
LevelBoard readBoard(const Json& rows);
// The cell code of one cell value, and whether it is a blank.
LevelBoard::Cell readCell(const Json& value);
// A puzzle of these rows of cells: as many rows as the side, each cut or filled to the side; its
// tray and equations are counted from the cells.
LevelBoard fromCells(std::vector<std::vector<LevelBoard::Cell>> cells);

} // namespace levelboard
} // namespace sl
