#pragma once
// The check a level table passes before it is packed: keys "1".."N" without gaps; every level a
// square of n rows, each row carrying all n column keys (0 for no cell), since the side is read
// from the first row; every run of cells one equation of 5 or 7 cells that holds by the board's
// rules on the blanks' answers; every cell in an equation; every blank's answer in the tray.
#include <string>
#include <vector>

#include "rules/LevelBoard.h"
#include "platform/core/Json.h"

namespace sl {

// The board's judgement (Equation::isSatisfied) of one equation given as cell codes and numbers
// (a, op, b, "=", c) or (a, op1, b, op2, c, "=", d): 1 holds, -1 wrong, 0 incomplete.
int judgeEquation(const std::vector<int>& values);

// Problems of one level (its array of rows), each a line naming the level.
std::vector<std::string> checkLevel(const std::string& where, const Json& rows);
// Problems of a whole table; empty when it is sound.
std::vector<std::string> checkLevelTable(const std::string& tableName, const Json& table);
// The tables ramp up gently: no level has fewer blanks than the one before it.
std::vector<std::string> checkLevelRamp(const std::string& tableName, const Json& table);

} // namespace sl
