/*
 * Recolours the cells around a changed cell and decides whether the change costs a mistake. Each
 * equation through the cell first paints its own tiles, then every touched cell is settled against
 * all of its equations. The pending swap is updated last.
 */
#include "rules/EquationCheck.h"

namespace sl::board {

namespace {
void lookAll(const IGridMap& map, const Equation& eq, int result) {
    for (const auto& t : eq.tiles) {
        IGridCell* c = map.cellAt(t.row, t.col);
        if (!c) continue;
        if (result > 0) c->setFinish();
        else if (result < 0) c->setError();
        else c->setNormal();
    }
}
} // namespace

void settleCell(const IGridMap& map, int row, int col) {
    IGridCell* cell = map.cellAt(row, col);
    if (!cell) return;
    bool anyHolds = false;
    for (const auto& eq : Equation::findEquation(row, col, map)) {
        const int r = eq.isSatisfied();
        // One wrong equation outweighs any that hold, so the search can stop here.
        if (r < 0) {
            cell->setError();
            return;
        }
        if (r > 0) anyHolds = true;
    }
    if (anyHolds) cell->setFinish();
    else cell->setNormal();
}

CheckOutcome checkEquation(const IGridMap& map, int row, int col, bool needAddMistake, bool endlessCheck,
                           const CheckRules& rules, std::optional<SwapInfo>& swap) {
    CheckOutcome out;
    if (rules.endless && !endlessCheck) return out;

    std::vector<GridTile> touched;
    for (const auto& eq : Equation::findEquation(row, col, map)) {
        const int r = eq.isSatisfied();
        lookAll(map, eq, r);
        if (r < 0) out.wrong = true;
        touched.insert(touched.end(), eq.tiles.begin(), eq.tiles.end());
    }
    // Needed because the first pass paints by one equation only: a tile that holds here may be
    // wrong in its crossing equation.
    for (const auto& t : touched) settleCell(map, t.row, t.col);

    if (swap) {
        if (row == swap->row1 && col == swap->col1) swap->use1 = true;
        if (row == swap->row2 && col == swap->col2) swap->use2 = true;
    }
    if (needAddMistake && out.wrong && rules.daily) {
        if (swap) {
            // The first wrong check of a swap finds 0 and counts; a second finds 1 and does not.
            const int before = swap->errorCount++;
            out.countMistake = before <= 0;
        } else {
            out.countMistake = true;
        }
    }
    if (swap && swap->use1 && swap->use2) swap.reset();
    return out;
}

} // namespace sl::board
