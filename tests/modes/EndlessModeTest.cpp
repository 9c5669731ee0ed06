// The endless run's stage table: 21 groups of five stages, then the table again.
#include <gtest/gtest.h>

#include "modes/EndlessMode.h"

using namespace sl;

namespace {

TEST(EndlessStages, DifficultyFollowsTheStageTable) {
    const struct {
        int stage, difficult;
    } cases[] = {
        {0, 1},   // no run yet reads as the first stage
        {1, 1},   {5, 2},   {10, 2}, {15, 3}, {25, 4}, {30, 4},
        {31, 1},  // the second pass starts again with an easy board
        {50, 4},  {51, 1},  {55, 4}, {75, 4}, {76, 1}, {105, 4},
        {106, 1}, // past the table: stage 106 is stage 1
        {135, 4}, {210, 4}, {211, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(EndlessMode::getEndlessDifficult(c.stage), c.difficult) << "stage " << c.stage;
}

} // namespace
