/*
 * Translates a generator's grid into the rules' cells, position by position, and lets the rules
 * build the board.
 */
#include "board/GeneratedPuzzle.h"

#include "rules/CellCode.h"

namespace sl::board {

LevelBoard generatedPuzzle(const Sumlaceword::Grid& grid) {
    std::vector<std::vector<LevelBoard::Cell>> cells(grid.size());
    for (size_t r = 0; r < grid.size(); ++r)
        for (const auto& cell : grid[r]) {
            LevelBoard::Cell& c = cells[r].emplace_back();
            // An empty position keeps its default cell, so later cells in the row stay in their
            // columns.
            if (!cell) continue;
            c.value = cell->Type() == Sumlaceword::CellType::Operand ? cell->IntValue()
                                                                      : cellcode::codeOfSign(cell->CharValue());
            c.blank = cell->Fillable();
        }
    return levelboard::fromCells(std::move(cells));
}

} // namespace sl::board
