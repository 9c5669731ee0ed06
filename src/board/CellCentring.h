#pragma once
// A board sits centred in its card by the cells it uses, not by its whole square: a level or a
// generated puzzle may leave empty rows and columns on any side. The container of the cells
// moves as one; the cells keep their places in it, so their side and spacing stay the board's.
#include "platform/scene/Node.h"

namespace sl {

// Moves `container` so that the bounding box of its cells (children with a GridItem) is centred
// where the container's own rect was laid out. The laid-out place is kept on the container the
// first time, so each new board is centred from there. A container without cells goes back there.
void centreUsedCells(Node& container);

} // namespace sl
