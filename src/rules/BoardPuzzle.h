#pragma once
// A new board's state built from its puzzle, as a restored board's is read from its save: every
// cell of the puzzle (numbers and signs fixed, blanks empty) and one tray tile per blank, in
// reading order, with no slot yet; nothing placed, no mistakes, no hints. The board shuffles the
// tray and gives the slots as it lays the tray out.
#include "rules/BoardState.h"
#include "rules/LevelBoard.h"
#include "rules/MathInfo.h"

namespace sl::board {

BoardState newBoardState(const LevelBoard& puzzle, const BoardRules& rules = {});

// The puzzle's statistics: "fill" its given numbers, "blank" its blanks, "equations" its "=" signs
// and "grid" the bounding box of its cells; `oneBlankEquations` is the generator's own count.
MathInfo puzzleInfo(const LevelBoard& puzzle, int oneBlankEquations = 0);

} // namespace sl::board
