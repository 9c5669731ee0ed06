/*
 * Runs the attempts that make a puzzle and owns the storage they share. Generate repeats Reset and
 * GenerateMatrix until the layout has enough equations, then calls SetDifficulty and publishes the
 * grid. Grid entries are pointers into _cellPool, so the pool must neither move nor be cleared
 * while a puzzle is in use.
 */
#include "generator/Sumlaceword.h"

#include <algorithm>
#include <cassert>
#include <map>

#include "generator/GeneratorLog.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/RandomChoice.h"

namespace sl {

// Reads tables defined in another source file, so a generator at namespace scope could be
// constructed before they exist.
Sumlaceword::Sumlaceword()
    : OPERATOR_LIST{OPERATOR_PLUS, OPERATOR_MULTI, OPERATOR_SUBTRACT, OPERATOR_DIVIDE},
      OPERATOR_LIST_PLUS_SUBTRACT{OPERATOR_PLUS, OPERATOR_SUBTRACT},
      OPERATOR_LIST_MULTI_DIVIDE{OPERATOR_MULTI, OPERATOR_DIVIDE},
      OPERAND_CELL_INDEX_ARRAY{0, 2, 4, 6},
      OPERATOR_CELL_INDEX_ARRAY{1, 3, 5},
      // Every difficulty shares one weight map; this lets the operator pick run before a Reset.
      _operatorWeightDict(&OPERATOR_WEIGHT_DICT.at(Difficulty::Easy)) {
    const int side = *std::max_element(BOARD_SIZE_LIST.begin(), BOARD_SIZE_LIST.end());
    // For the largest side, 13, this makes room for 169 cells, 338 locations and 42 equations. The
    // pool's reserve is needed for correctness, since growing it would move cells that are already
    // pointed to.
    _cells.reserve(static_cast<size_t>(side * side));
    _cellPool.reserve(static_cast<size_t>(side * side));
    _locationMatrixArray.reserve(static_cast<size_t>(2 * side * side));
    _equations.reserve(static_cast<size_t>(side * side / 4));
    _oneBlank.reserve(_equations.capacity());
}

void Sumlaceword::Reset(Difficulty difficulty) {
    // Weights pair with sides by position: Medium's {80, 20} gives 11 a weight of 80 and 13 a
    // weight of 20.
    const int side = BOARD_SIZE_LIST[RandomChoice::index(BOARD_SIZE_WEIGHT_DICT.at(difficulty))];
    _width = _height = side;
    generatorLog([&] { return format("_width={0}, _height={1}", _width, _height); });

    _cells.assign(static_cast<size_t>(_height * _width), nullptr);
    // Keeps the capacity NewCell relies on. _matrix still points at the old cells until
    // PublishMatrix refills it, so it must not be read during an attempt.
    _cellPool.clear();
    _locationMatrixArray.assign(static_cast<size_t>(2 * _height * _width), -1);

    _equations.clear();
    _operatorWeightDict = &OPERATOR_WEIGHT_DICT.at(difficulty);

    // The weights depend on the side, so this draw has to follow the one above.
    _longEquationCount = LONG_EQUATION_COUNT_LIST[RandomChoice::index(LONG_EQUATION_WEIGHT_DICT.at(side).at(difficulty))];
    _currentLongEquationCount = 0;
    _longEquationStartIndex = 3;
}

const Sumlaceword::Grid& Sumlaceword::Generate(Difficulty difficulty) {
    // No cap on the attempts: with a fair random source an attempt reaches the limit often.
    for (;;) {
        // A retry draws the side again, so the limit is looked up per attempt: Expert needs 13
        // equations at side 11 but 19 at side 13.
        Reset(difficulty);
        const int limit = EQUATION_COUNT_LOWER_LIMIT_DICT.at(_width).at(difficulty);
        GenerateMatrix(difficulty);
        if (static_cast<int>(_equations.size()) >= limit) break;
    }
    SetDifficulty(difficulty);
    generatorLog([&] { return format("_longEquationCount={0}", _longEquationCount); });
    PublishMatrix();
    return _matrix;
}

void Sumlaceword::PublishMatrix() {
    // Rows a smaller grid leaves over wait for the next larger one, with their storage.
    const auto rows = static_cast<size_t>(_height);
    while (_matrix.size() > rows) {
        _spareRows.push_back(std::move(_matrix.back()));
        _matrix.pop_back();
    }
    while (_matrix.size() < rows) {
        if (_spareRows.empty()) {
            _matrix.emplace_back();
        } else {
            _matrix.push_back(std::move(_spareRows.back()));
            _spareRows.pop_back();
        }
    }
    for (int row = 0; row < _height; ++row) {
        const auto first = _cells.begin() + row * _width;
        // Copies pointers, not cells, and replaces the stale ones in rows that were reused or
        // taken from the spares.
        _matrix[static_cast<size_t>(row)].assign(first, first + _width);
    }
}

Sumlaceword::CellRef Sumlaceword::NewCell(Cell cell) {
    // A grid position gets at most one cell, so the pool never outgrows its reserve and no
    // cell moves while the attempt refers to it.
    assert(_cellPool.size() < _cellPool.capacity());
    _cellPool.push_back(cell);
    return &_cellPool.back();
}

// A blank on a crossing counts in both of its equations, since they share the cell.
int Sumlaceword::GetOneFillableEquationCount() const {
    int count = 0;
    for (const auto& e : _equations)
        if (e.GetFillableCount() == 1) ++count;
    return count;
}

namespace {

// The map is sorted, so the lines come in ascending order of value, each as "value,puzzles".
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
