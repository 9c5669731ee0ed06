// Which operand cells become blanks. Every equation gets one; harder puzzles add more, and on
// Hard and Expert a drawn share of the one-blank equations (solvable on their own) get a second.
#include <string>
#include <vector>

#include "generator/GeneratorLog.h"
#include "generator/Sumlaceword.h"
#include "platform/core/Format.h"
#include "platform/core/Random.h"
#include "platform/core/RandomChoice.h"

namespace sl {

void Sumlaceword::SetDifficulty(Difficulty difficulty) {
    generatorLog([&] { return format("Equation count: {0}", static_cast<int>(_equations.size())); });

    for (auto& equation : _equations) equation.RandomFillable();

    const int level = static_cast<int>(difficulty);
    if (level >= 2 && level <= 4) {
        // No cap: operand cells outnumber the equations, so open operands remain and a draw finds one.
        int left = level - 1;
        const int count = static_cast<int>(_equations.size());
        while (left > 0)
            if (_equations[static_cast<size_t>(Random::range(0, count))].RandomFillable()) --left;
    }

    const auto weights = ONE_FILLABLE_EQUATION_COUNT_WEIGHT_DICT.find(difficulty);
    if (weights == ONE_FILLABLE_EQUATION_COUNT_WEIGHT_DICT.end()) return;

    auto& oneBlank = _oneBlank;
    oneBlank.clear();
    for (auto& equation : _equations)
        if (equation.GetFillableCount() == 1) oneBlank.push_back(&equation);
    const int n = static_cast<int>(oneBlank.size());

    const auto& origins = ONE_FILLABLE_EQUATION_COUNT_ORIGIN_DICT.at(difficulty);
    int row = -1;
    for (size_t i = 0; i < origins.size(); ++i) {
        if (origins[i] <= n) {
            row = static_cast<int>(i);
            break;
        }
    }
    if (row < 0) return;

    const int target = ONE_FILLABLE_EQUATION_COUNT_LIST[RandomChoice::index(weights->second[row])];
    generatorLog([&] { return "origin count " + std::to_string(n) + " expected count " + std::to_string(target); });
    if (target >= n) return;
    // The list is not recounted: a second blank on a crossing also lowers the other equation's
    // count, so the result may fall below the target.
    RandomChoice::shuffle(std::span<Equation*>(oneBlank));
    for (int i = 0; i < n - target; ++i) oneBlank[static_cast<size_t>(i)]->RandomFillable();
}

} // namespace sl
