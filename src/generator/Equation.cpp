// One equation of the grid: its blanks, its evaluation and its text form.
#include <stdexcept>
#include <vector>

#include "generator/Sumlaceword.h"
#include "platform/core/Random.h"

namespace sl {

bool Sumlaceword::Equation::RandomFillable() {
    std::vector<Cell*> open;
    for (const auto& cell : _operandList)
        if (!cell->Fillable()) open.push_back(cell.get());
    if (open.empty()) return false;
    open[static_cast<size_t>(Random::range(0, static_cast<int>(open.size())))]->SetFillable(true);
    return true;
}

int Sumlaceword::Equation::GetFillableCount() const {
    int count = 0;
    for (const auto& cell : _operandList)
        if (cell->Fillable()) ++count;
    return count;
}

bool Sumlaceword::Equation::CheckValid() const {
    if (_operandList.empty()) return false;
    std::vector<int> values;
    std::vector<char> ops;
    auto applyTop = [&] {
        const int right = values.back();
        values.pop_back();
        const int left = values.back();
        values.pop_back();
        values.push_back(ApplyOperator(left, right, ops.back()));
        ops.pop_back();
    };
    const size_t leftOperands = _operandList.size() - 1;
    for (size_t i = 0; i < leftOperands; ++i) {
        values.push_back(_operandList[i]->IntValue());
        // The operator after operand i; the last one is '=' and ends the left side.
        if (i + 1 < leftOperands && i < _operatorList.size()) {
            const char op = _operatorList[i]->CharValue();
            while (!ops.empty() && Precedence(ops.back()) >= Precedence(op)) applyTop();
            ops.push_back(op);
        }
    }
    while (!ops.empty() && values.size() >= 2) applyTop();
    return values.size() == 1 && values.back() == _operandList.back()->IntValue();
}

std::string Sumlaceword::Equation::ToString() const {
    std::string text = "[" + std::to_string(_x) + ", " + std::to_string(_y) + ", " + (_isV ? "1" : "0") + "]:";
    for (size_t i = 0; i < _operandList.size(); ++i) {
        text += std::to_string(_operandList[i]->IntValue());
        if (i < _operatorList.size()) text += _operatorList[i]->CharValue();
    }
    return text;
}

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
