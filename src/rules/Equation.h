#pragma once
// One equation of the board as a list of cell references, how the equations through a cell are
// read, and how one is judged (exact 32-bit integers for three operands, single precision for
// four, as the puzzles were made).
#include <vector>

#include "rules/GridCell.h"
#include "platform/core/Json.h"
#include "platform/core/Math.h"

namespace sl::board {

struct GridTile {
    int row = 0;
    int col = 0;
    // The shown value when the equation was read; 0 for an empty blank or a tile read back.
    int value = 0;
    // World position; only for the cell where a drag began.
    Vec3 pos;
};

class Equation {
public:
    static constexpr int kMaxRun = 7;

    std::vector<GridTile> tiles;

    // The equations through [row, col], the horizontal one first (0, 1 or 2). Throws
    // std::runtime_error on a run longer than kMaxRun cells, which no valid board has.
    static std::vector<Equation> findEquation(int row, int col, const IGridMap& itemMap);

    // 1 holds, -1 wrong, 0 incomplete (some value is 0).
    int isSatisfied() const;

    // [[row, col], ...]
    OrderedJson toJson() const;
    // Replaces the tiles with the [row, col] pairs of the array, each with value 0; entries that
    // are not pairs of numbers are skipped. False when the node is not an array.
    bool parse(const Json& array);
    bool parse(const OrderedJson& array);
};

// The two cells of a drag from one placed number onto another (row1/col1: the origin).
struct SwapInfo {
    int row1 = 0, col1 = 0;
    int row2 = 0, col2 = 0;
    bool use1 = false, use2 = false;
    int errorCount = 0;
};

} // namespace sl::board
