#pragma once
// A generated puzzle as one JSON object, for the command-line tool and the level-table maker:
// {"difficulty","side","grid","blanks","equations","oneBlankEquations"} in that order.
// grid: rows of null (no cell), a number (an operand; for a blank, its answer) or an operator
// text; blanks: [row, col] of the blanks in row-major order; equations: in placement order.
#include <cstdint>
#include <ostream>
#include <string>

#include "generator/Sumlaceword.h"
#include "platform/core/Json.h"

namespace sl {

class PuzzleJson {
public:
    // The puzzle that the generator holds now (after Generate).
    static OrderedJson toJson(const Sumlaceword& generator, Sumlaceword::Difficulty difficulty);
    // The same as compact JSON, written straight from the generator without building the tree
    // above (byte for byte its dump), appended to `out` without a line break.
    static void appendLine(std::string& out, const Sumlaceword& generator, Sumlaceword::Difficulty difficulty);
    static std::string toLine(const Sumlaceword& generator, Sumlaceword::Difficulty difficulty);
    // Seeds the random source once with `seed` (for this call only) and writes `count` puzzles,
    // one generator run after another, one line each.
    static void writeSeeded(std::ostream& out, Sumlaceword::Difficulty difficulty, int count, uint64_t seed);
};

} // namespace sl
