#include "generator/PuzzleJson.h"

#include <memory>

#include "platform/core/Random.h"

namespace sl {

OrderedJson PuzzleJson::toJson(const Sumlaceword& generator, Sumlaceword::Difficulty difficulty) {
    const auto& matrix = generator.Matrix();
    OrderedJson grid = OrderedJson::array();
    OrderedJson blanks = OrderedJson::array();
    for (size_t row = 0; row < matrix.size(); ++row) {
        OrderedJson line = OrderedJson::array();
        for (size_t col = 0; col < matrix[row].size(); ++col) {
            const auto& cell = matrix[row][col];
            if (!cell) {
                line.push_back(nullptr);
            } else if (cell->Type() == Sumlaceword::CellType::Operand) {
                line.push_back(cell->IntValue());
                if (cell->Fillable()) blanks.push_back(OrderedJson::array({row, col}));
            } else {
                line.push_back(std::string(1, cell->CharValue()));
            }
        }
        grid.push_back(std::move(line));
    }

    OrderedJson equations = OrderedJson::array();
    for (const auto& equation : generator.Equations()) {
        OrderedJson operands = OrderedJson::array();
        for (const auto& cell : equation.Operands()) operands.push_back(cell->IntValue());
        OrderedJson operators = OrderedJson::array();
        for (const auto& cell : equation.Operators()) operators.push_back(std::string(1, cell->CharValue()));
        OrderedJson e = OrderedJson::object();
        e["row"] = equation.Y();
        e["col"] = equation.X();
        e["down"] = equation.IsV();
        e["operands"] = std::move(operands);
        e["operators"] = std::move(operators);
        equations.push_back(std::move(e));
    }

    OrderedJson out = OrderedJson::object();
    out["difficulty"] = static_cast<int>(difficulty);
    out["side"] = generator.Width();
    out["grid"] = std::move(grid);
    out["blanks"] = std::move(blanks);
    out["equations"] = std::move(equations);
    out["oneBlankEquations"] = generator.GetOneFillableEquationCount();
    return out;
}

std::string PuzzleJson::toLine(const Sumlaceword& generator, Sumlaceword::Difficulty difficulty) {
    return toJson(generator, difficulty).dump();
}

void PuzzleJson::writeSeeded(std::ostream& out, Sumlaceword::Difficulty difficulty, int count, uint64_t seed) {
    ScopedRandom scope(std::make_shared<SeededRandom>(seed));
    for (int i = 0; i < count; ++i) {
        Sumlaceword generator;
        generator.Generate(difficulty);
        out << toLine(generator, difficulty) << '\n';
    }
}

} // namespace sl
