/*
 * Judges a list of equations against the numbers now on the board, and supplies that list, either
 * parsed from stored JSON text or rebuilt by scanning the grid. Both sources give places only,
 * with every value 0, so judging reads the cells afresh. The state is only read here: looks go
 * back to the caller as data to apply.
 */
#include "rules/EndlessSubmit.h"

#include <algorithm>
#include <set>

namespace sl::board {

namespace {

// What a tile of a judged equation reads: the number placed or the cell's own value; an empty
// blank or no cell reads 0, which leaves the equation incomplete.
int readValue(const BoardState& state, int row, int col) {
    const BoardCell* cell = state.cellAt(row, col);
    if (!cell) return 0;
    if (cell->fillValue > 0) return cell->fillValue;
    // A blank's own value is its answer, so it is not read: a blank of 8 reads 5 with a 5 placed
    // and 0 when empty.
    return cell->fixed() ? cell->value : 0;
}

bool remembered(const std::vector<std::pair<int, int>>& cells, int row, int col) {
    return std::find(cells.begin(), cells.end(), std::pair{row, col}) != cells.end();
}

} // namespace

SubmitJudgement judgeSubmit(const BoardState& state, const std::vector<Equation>& equations) {
    SubmitJudgement out;
    for (const Equation& listed : equations) {
        SubmitStep step;
        step.equation = listed;
        for (GridTile& t : step.equation.tiles) t.value = readValue(state, t.row, t.col);
        // An incomplete equation gives 0, so it passes as right here and adds to rightCount too.
        step.right = step.equation.isSatisfied() >= 0;
        for (const GridTile& t : step.equation.tiles) {
            if (!step.right) {
                step.paints.push_back({t.row, t.col, Look::Error});
                const BoardCell* cell = state.cellAt(t.row, t.col);
                // Fixed cells are painted wrong but not remembered, so a later right equation
                // paints them finished; a placed number stays wrong.
                if (cell && cell->fillValue > 0 && !remembered(out.wrongCells, t.row, t.col))
                    out.wrongCells.emplace_back(t.row, t.col);
            } else if (!remembered(out.wrongCells, t.row, t.col)) {
                step.paints.push_back({t.row, t.col, Look::Finish});
            }
        }
        if (step.right) ++out.rightCount;
        out.steps.push_back(std::move(step));
    }
    return out;
}

std::vector<Paint> recoverLooks(const BoardState& state) {
    std::vector<Paint> out;
    const int side = state.matrixLength();
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c)
            if (const BoardCell* cell = state.cellAt(r, c))
                out.push_back({r, c, cell->fillValue > 0 ? Look::Finish : Look::Normal});
    return out;
}

std::vector<Equation> boardEquations(const BoardState& state) {
    std::vector<Equation> out;
    std::set<std::vector<std::pair<int, int>>> seen;
    const int side = state.matrixLength();
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c) {
            if (!state.cellAt(r, c)) continue;
            for (Equation& eq : Equation::findEquation(r, c, state.grid())) {
                std::vector<std::pair<int, int>> cells;
                for (const GridTile& t : eq.tiles) cells.emplace_back(t.row, t.col);
                // The scan meets a run of five cells five times, once from each cell; the set of
                // places lets only the first through. Runs of two to four cells are too short to
                // judge.
                if (cells.size() < 5 || !seen.insert(cells).second) continue;
                for (GridTile& t : eq.tiles) t.value = 0;
                out.push_back(std::move(eq));
            }
        }
    return out;
}

StoredEquations readStoredEquations(const std::string& text, const BoardState& state) {
    StoredEquations out;
    if (text.empty()) return out;
    std::string error;
    const auto json = json::parse(text, json::limits::StoredValue, &error);
    if (!json) return {{}, "not JSON: " + error};
    if (!json->is_array()) return {{}, "not a list of equations"};
    for (const auto& element : *json) {
        Equation eq;
        // parse drops malformed pairs without failing, so the counts are compared: five pairs, one
        // of them with three numbers, give 4 tiles against 5 elements, and the whole list is
        // refused.
        if (!element.is_array() || !eq.parse(element) || eq.tiles.size() != element.size())
            return {{}, "an equation that is not a list of [row, column] pairs"};
        if (eq.tiles.size() != 5 && eq.tiles.size() != 7) return {{}, "an equation of neither 5 nor 7 cells"};
        for (const GridTile& t : eq.tiles)
            if (!state.cellAt(t.row, t.col)) return {{}, "an equation over a place of the board with no cell"};
        out.equations.push_back(std::move(eq));
    }
    return out;
}

} // namespace sl::board
