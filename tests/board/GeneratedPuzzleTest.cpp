// A generated puzzle's board state, with no scene: the generator's grid read into the board's
// cell codes and built by the rules exactly as the generator laid it out.
#include <gtest/gtest.h>

#include <memory>

#include "board/GeneratedPuzzle.h"
#include "platform/core/Random.h"
#include "rules/BoardPuzzle.h"

using namespace sl;
using namespace sl::board;
using D = Sumlaceword::Difficulty;

namespace {

TEST(GeneratedPuzzle, TheStateHoldsTheGeneratorsCellsWithItsFillableCellsAsBlanks) {
    for (D d : {D::Easy, D::Medium, D::Hard, D::Expert})
        for (uint64_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(testing::Message() << "difficulty " << static_cast<int>(d) << " seed " << seed);
            // Each combination gets its own seeded source before the generator runs, so a failure
            // can be repeated from the difficulty and seed in the trace, whatever ran before it.
            ScopedRandom scope(std::make_shared<SeededRandom>(seed));
            Sumlaceword generator;
            const auto& grid = generator.Generate(d);
            const LevelBoard puzzle = generatedPuzzle(grid);
            const BoardState s = newBoardState(puzzle);
            ASSERT_EQ(s.matrixLength(), static_cast<int>(grid.size()));
            std::vector<int> answers;
            int given = 0;
            for (int r = 0; r < s.matrixLength(); ++r)
                for (int c = 0; c < s.matrixLength(); ++c) {
                    // A generator row may be shorter than the board's side. The squares past its
                    // end count as empty, and the board must have no cell there either.
                    const auto& g = c < static_cast<int>(grid[r].size()) ? grid[r][c] : nullptr;
                    const BoardCell* b = s.cellAt(r, c);
                    ASSERT_EQ(b != nullptr, g != nullptr) << r << "," << c;
                    if (!g) continue;
                    const bool operand = g->Type() == Sumlaceword::CellType::Operand;
                    if (operand) EXPECT_EQ(b->value, g->IntValue()) << r << "," << c;
                    else EXPECT_LT(b->value, 0) << "a sign the board knows, at " << r << "," << c;
                    // Numbers keep their value, while signs become negative codes, so the sign of
                    // a cell's value tells the two apart.
                    if (!operand) EXPECT_EQ(b->value, cellcode::codeOfSign(g->CharValue())) << r << "," << c;
                    EXPECT_EQ(b->fillValue, g->Fillable() ? cellcode::EmptyBlank : cellcode::Fixed) << r << "," << c;
                    // Answers are gathered row by row, left to right. The tray is compared index
                    // by index below, so its tiles must come in that same order.
                    if (g->Fillable()) answers.push_back(b->value);
                    else if (operand) ++given;
                }
            ASSERT_EQ(s.tray().size(), answers.size());
            for (size_t i = 0; i < answers.size(); ++i) EXPECT_EQ(s.tray()[i].value, answers[i]) << "tile " << i;
            const MathInfo info = puzzleInfo(puzzle, generator.GetOneFillableEquationCount());
            EXPECT_EQ(info.blank, static_cast<int>(answers.size()));
            // Given counts only the fixed numbers; signs are fixed as well but do not belong in
            // the figure.
            EXPECT_EQ(info.fill, given);
            EXPECT_EQ(info.equations, static_cast<int>(generator.Equations().size()));
            // The generator's own count was handed to puzzleInfo above, so this checks that it is
            // passed on unchanged.
            EXPECT_EQ(info.one_blank_equation, generator.GetOneFillableEquationCount());
        }
}

} // namespace
