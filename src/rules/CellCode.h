#pragma once
// The cell value code shared by the board, its saves and the result boards.
//   value > 0: a number (for a blank, its answer); < 0: a sign.
//   fillValue 0: a fixed cell; -1: an empty blank; > 0: the number the player placed.
#include <string>

namespace sl::cellcode {

constexpr int Plus = -1;
constexpr int Minus = -2;
constexpr int Multiply = -3;
constexpr int Divide = -4;
constexpr int Equal = -5;

constexpr int Fixed = 0;
constexpr int EmptyBlank = -1;

// What a cell shows and is judged on: 0 for an empty blank.
constexpr int showValue(int value, int fillValue) {
    if (fillValue < 0) return 0;
    if (fillValue > 0) return fillValue;
    return value;
}

// The sign text of an operator code ("" for anything else); slash picks "/" for division.
std::string signText(int code, bool slash);
// The label of a cell value: a number in decimal, a sign as its text.
std::string valueText(int value, bool slash);
// The operator code of a generator or level-table sign character ('*' is "×"); 0 when unknown.
int codeOfSign(char sign);

} // namespace sl::cellcode
