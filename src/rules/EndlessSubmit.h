#pragma once
// An endless stage's submit judged on the board's state alone: its equations in their stored
// order, each right or wrong with the looks it gives its cells, and the placed numbers of the
// wrong ones. The board plays the steps out one by one; nothing here touches a view or the run.
//
// A wrong equation paints all its cells wrong and remembers its placed numbers; a right one paints
// every cell it has that is not remembered as finished, so a placed number shared by a wrong and
// a right equation ends wrong in either order. An incomplete equation is not wrong.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "rules/BoardState.h"

namespace sl::board {

struct SubmitStep {
    Equation equation; // its tiles carry the values read from the board
    bool right = false;
    std::vector<Paint> paints;
};

struct SubmitJudgement {
    std::vector<SubmitStep> steps; // in the equations' order
    std::vector<std::pair<int, int>> wrongCells; // placed numbers of wrong equations
    int rightCount = 0;
    bool allRight() const { return rightCount == static_cast<int>(steps.size()); }
};

SubmitJudgement judgeSubmit(const BoardState& state, const std::vector<Equation>& equations);

// After a failed submit: every placed number finished, every other cell normal.
std::vector<Paint> recoverLooks(const BoardState& state);

// Every equation of the board, across then down, each once: what a stage is judged by when its
// stored list is gone.
std::vector<Equation> boardEquations(const BoardState& state);

// The stored list of a stage ("endlessEquation") read for its board: nothing stored gives an
// empty list; a text that is not a list of equations lying on the board's cells is refused with
// its reason.
struct StoredEquations {
    std::vector<Equation> equations;
    std::optional<std::string> misfit;
};
StoredEquations readStoredEquations(const std::string& text, const BoardState& state);

} // namespace sl::board
