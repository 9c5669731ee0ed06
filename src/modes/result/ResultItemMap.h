#pragma once
// The solved board as the result screens take it: rows of cells, [row][column], with empty
// entries where the board has no cell. Read once, when a screen opens; the board may clear its
// cells afterwards.
#include <vector>

#include "board/GridItem.h"
#include "platform/scene/Ref.h"

namespace sl {

class MathController;

using ResultItemMap = std::vector<std::vector<Ref<GridItem>>>;

// The board's cells in that shape (L rows of L entries).
ResultItemMap resultItemMapOf(const MathController& board);

// Side of a result cell: floor(width / rows + the cell border), the floor taken last.
int resultCellSide(float contentWidth, int rows);

} // namespace sl
