#include "generator/Sumlaceword.h"

#include <map>

#include "foundation/core/Util.h"
#include "generator/GeneratorLog.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace sl {

std::shared_ptr<Sumlaceword::Cell> Sumlaceword::Cell::makeOperand(int value) {
    return std::shared_ptr<Cell>(new Cell(CellType::Operand, static_cast<int32_t>(value)));
}

std::shared_ptr<Sumlaceword::Cell> Sumlaceword::Cell::makeOperator(char op) {
    return std::shared_ptr<Cell>(new Cell(CellType::Operator, static_cast<char16_t>(op)));
}

Sumlaceword::Sumlaceword()
    : OPERATOR_LIST{OPERATOR_PLUS, OPERATOR_MULTI, OPERATOR_SUBTRACT, OPERATOR_DIVIDE},
      OPERATOR_LIST_PLUS_SUBTRACT{OPERATOR_PLUS, OPERATOR_SUBTRACT},
      OPERATOR_LIST_MULTI_DIVIDE{OPERATOR_MULTI, OPERATOR_DIVIDE},
      OPERAND_CELL_INDEX_ARRAY{0, 2, 4, 6},
      OPERATOR_CELL_INDEX_ARRAY{1, 3, 5},
      // Every difficulty shares one weight map; this lets the operator pick run before a Reset.
      _operatorWeightDict(OPERATOR_WEIGHT_DICT.at(Difficulty::Easy)) {}

void Sumlaceword::Reset(Difficulty difficulty) {
    const int side = BOARD_SIZE_LIST[Util::RandomIndex(BOARD_SIZE_WEIGHT_DICT.at(difficulty))];
    _width = _height = side;
    generatorLog([&] { return format("_width={0}, _height={1}", _width, _height); });

    _matrix.assign(_height, std::vector<CellRef>(_width));
    _locationMatrixArray.assign(static_cast<size_t>(2 * _height * _width), -1);

    _equations.clear();
    _operatorWeightDict = OPERATOR_WEIGHT_DICT.at(difficulty);

    _longEquationCount = LONG_EQUATION_COUNT_LIST[Util::RandomIndex(LONG_EQUATION_WEIGHT_DICT.at(side).at(difficulty))];
    _currentLongEquationCount = 0;
    _longEquationStartIndex = 3;
}

const Sumlaceword::Grid& Sumlaceword::Generate(Difficulty difficulty) {
    // No cap on the attempts: with a fair random source an attempt reaches the limit often.
    for (;;) {
        Reset(difficulty);
        const int limit = EQUATION_COUNT_LOWER_LIMIT_DICT.at(_width).at(difficulty);
        GenerateMatrix(difficulty);
        if (static_cast<int>(_equations.size()) >= limit) break;
    }
    SetDifficulty(difficulty);
    generatorLog([&] { return format("_longEquationCount={0}", _longEquationCount); });
    return _matrix;
}

int Sumlaceword::GetOneFillableEquationCount() const {
    int count = 0;
    for (const auto& e : _equations)
        if (e.GetFillableCount() == 1) ++count;
    return count;
}

Sumlaceword::CellRef& Sumlaceword::CellAt(int x, int y, bool isV, int offset) {
    return isV ? _matrix[y + offset][x] : _matrix[y][x + offset];
}

const Sumlaceword::CellRef& Sumlaceword::CellAt(int x, int y, bool isV, int offset) const {
    return isV ? _matrix[y + offset][x] : _matrix[y][x + offset];
}

int& Sumlaceword::Location(int plane, int row, int column) {
    return _locationMatrixArray[static_cast<size_t>((plane * _height + row) * _width + column)];
}

namespace {

void logSpread(const std::map<int, int>& counts) {
    for (const auto& [value, puzzles] : counts) Log::info(format("{0},{1}", value, puzzles));
}

} // namespace

void Sumlaceword::StatEquationCount() {
    std::map<int, int> counts;
    for (int i = 0; i < 10000; ++i) {
        Sumlaceword generator;
        generator.Generate(Difficulty::Easy);
        ++counts[static_cast<int>(generator.Equations().size())];
    }
    logSpread(counts);
}

void Sumlaceword::StressTest() {
    std::map<int, int> counts;
    for (int i = 0; i < 10000; ++i) {
        Sumlaceword generator;
        generator.Generate(Difficulty::Hard);
        ++counts[generator.GetOneFillableEquationCount()];
    }
    logSpread(counts);
}

} // namespace sl
