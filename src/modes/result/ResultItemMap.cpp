/*
 * Copies a board's cell references into a square grid and computes the cell size for its small
 * copy.
 */
#include "modes/result/ResultItemMap.h"

#include <cmath>

#include "board/MathController.h"

namespace sl {

ResultItemMap resultItemMapOf(const MathController& board) {
    const int L = board.matrixLength();
    // A negative length cast to size_t would become a huge size, hence the clamp to 0.
    ResultItemMap map(static_cast<size_t>(std::max(0, L)));
    for (int r = 0; r < L; ++r) {
        map[static_cast<size_t>(r)].resize(static_cast<size_t>(L));
        for (int c = 0; c < L; ++c) map[static_cast<size_t>(r)][static_cast<size_t>(c)] = Ref<GridItem>(board.cellAt(r, c));
    }
    return map;
}

int resultCellSide(float contentWidth, int rows) {
    if (rows <= 0) return 0;
    // If the border were 2.5, a width of 500 and 9 rows would give 55.56 + 2.5, so 58; flooring
    // the quotient first would give 57.
    return static_cast<int>(std::floor(contentWidth / static_cast<float>(rows) + GridItem::borderWidth));
}

} // namespace sl
