#pragma once
// The check after a cell changed: colour the cells of every equation through it (each cell by
// all of its own equations: any wrong -> error, else any holding -> finish, else normal) and
// decide whether a daily mistake is counted, with a pending swap costing at most one.
#include <optional>

#include "rules/Equation.h"

namespace sl::board {

struct CheckRules {
    bool endless = false; // an endless board shows no looks while it is played
    bool daily = false;   // only the daily challenge counts mistakes
};

struct CheckOutcome {
    bool wrong = false;        // at least one equation through the cell is wrong
    bool countMistake = false; // the caller adds one mistake
};

// `swap` is the pending swap; it is updated and dropped once both of its cells were checked.
CheckOutcome checkEquation(const IGridMap& map, int row, int col, bool needAddMistake, bool endlessCheck,
                           const CheckRules& rules, std::optional<SwapInfo>& swap);

// Gives one cell its look from all of its own equations.
void settleCell(const IGridMap& map, int row, int col);

} // namespace sl::board
