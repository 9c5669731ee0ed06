// One equation of the grid: its blanks, its evaluation and its text form.
#include <array>
#include <cassert>
#include <stdexcept>
#include <vector>

#include "generator/Sumlaceword.h"
#include "platform/core/Random.h"

namespace sl {

// Fills an equation with handles to grid cells, turns some of its operands into blanks and checks
// that the arithmetic holds. Operands and operators are added in reading order, so operator i
// stands after operand i, the last operator is the equality sign and the last operand is the
// result; CheckValid and ToString rely on that. A crossing cell belongs to two equations, so a
// blank set through one also counts in the other.
void Sumlaceword::Equation::AddOperand(CellRef cell) {
    assert(_operandCount < static_cast<int>(_operandList.size()));
    if (_operandCount < static_cast<int>(_operandList.size())) _operandList[static_cast<size_t>(_operandCount++)] = cell;
}

void Sumlaceword::Equation::AddOperator(CellRef cell) {
    assert(_operatorCount < static_cast<int>(_operatorList.size()));
    if (_operatorCount < static_cast<int>(_operatorList.size())) _operatorList[static_cast<size_t>(_operatorCount++)] = cell;
}

// Draws evenly among the operands that are not blank yet, so repeated calls blank different cells;
// false means that none was left and no random number was used.
bool Sumlaceword::Equation::RandomFillable() {
    std::array<Cell*, 4> open{};
    int count = 0;
    for (Cell* cell : Operands())
        if (!cell->Fillable()) open[static_cast<size_t>(count++)] = cell;
    if (count == 0) return false;
    open[static_cast<size_t>(Random::range(0, count))]->SetFillable(true);
    return true;
}

int Sumlaceword::Equation::GetFillableCount() const {
    int count = 0;
    for (const Cell* cell : Operands())
        if (cell->Fillable()) ++count;
    return count;
}

bool Sumlaceword::Equation::CheckValid() const {
    if (_operandCount == 0) return false;
    // At most four operands and three operators: the stacks fit in place.
    std::array<int, 4> values{};
    std::array<char, 3> ops{};
    int valueCount = 0, opCount = 0;
    // The right operand was pushed last, so it comes off first; swapping the two would break
    // subtraction and division.
    auto applyTop = [&] {
        const int right = values[static_cast<size_t>(--valueCount)];
        const int left = values[static_cast<size_t>(--valueCount)];
        values[static_cast<size_t>(valueCount++)] = ApplyOperator(left, right, ops[static_cast<size_t>(--opCount)]);
    };
    const int leftOperands = _operandCount - 1;
    for (int i = 0; i < leftOperands; ++i) {
        values[static_cast<size_t>(valueCount++)] = _operandList[static_cast<size_t>(i)]->IntValue();
        // The operator after operand i; the last one is '=' and ends the left side.
        if (i + 1 < leftOperands && i < _operatorCount) {
            // An operator of equal precedence is applied at once, which keeps the order left to
            // right: 8-3-2 gives 3, not 7. In 2+3*4=14 the plus waits on the stack until 3*4 has
            // given 12.
            const char op = _operatorList[static_cast<size_t>(i)]->CharValue();
            while (opCount > 0 && Precedence(ops[static_cast<size_t>(opCount - 1)]) >= Precedence(op)) applyTop();
            ops[static_cast<size_t>(opCount++)] = op;
        }
    }
    while (opCount > 0 && valueCount >= 2) applyTop();
    return valueCount == 1 && values[0] == _operandList[static_cast<size_t>(_operandCount - 1)]->IntValue();
}

std::string Sumlaceword::Equation::ToString() const {
    std::string text = "[" + std::to_string(_x) + ", " + std::to_string(_y) + ", " + (_isV ? "1" : "0") + "]:";
    for (int i = 0; i < _operandCount; ++i) {
        text += std::to_string(_operandList[static_cast<size_t>(i)]->IntValue());
        if (i < _operatorCount) text += _operatorList[static_cast<size_t>(i)]->CharValue();
    }
    return text;
}

// An empty list or a single number counts as equal.
bool Sumlaceword::AreAllElementsEqual(const std::vector<int>& numbers) {
    for (size_t i = 1; i < numbers.size(); ++i)
        if (numbers[i] != numbers[0]) return false;
    return true;
}

int Sumlaceword::Precedence(char op) {
    switch (op) {
    case OPERATOR_MULTI:
    case OPERATOR_DIVIDE: return 2;
    case OPERATOR_PLUS:
    case OPERATOR_SUBTRACT: return 1;
    default: return 0;
    }
}

// The quotient drops its remainder (7 / 2 gives 3), so exact division rests on SetOperator and
// SetOperands choosing numbers that divide evenly.
int Sumlaceword::ApplyOperator(int a, int b, char op) {
    switch (op) {
    case OPERATOR_MULTI: return a * b;
    case OPERATOR_PLUS: return a + b;
    case OPERATOR_SUBTRACT: return a - b;
    case OPERATOR_DIVIDE:
        if (b == 0) throw std::domain_error("The divisor cannot be 0!");
        return a / b;
    default: throw std::invalid_argument("Invalid operator!");
    }
}

} // namespace sl
