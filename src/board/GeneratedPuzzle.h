#pragma once
// A generated puzzle in the board's cell codes, for the rules to build its board from (the rules
// see no generator): an operand is a number, an operator its sign, a fillable cell a blank.
#include "generator/Sumlaceword.h"
#include "rules/LevelBoard.h"

namespace sl::board {

LevelBoard generatedPuzzle(const Sumlaceword::Grid& grid);

} // namespace sl::board
