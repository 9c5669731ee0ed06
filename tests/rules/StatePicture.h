#pragma once
// A board's state from a picture (GridPicture.h): the picture's cells, and a tray holding the
// blanks' answers in row-major order, tile i in slot i.
#include "rules/BoardState.h"
#include "rules/GridPicture.h"

namespace sl::test {

inline board::BoardState stateOf(const std::vector<std::string>& rows, board::BoardRules rules = {}) {
    const board::PlainGrid g = gridOf(rows);
    board::BoardState s(g.matrixLength(), rules);
    for (int r = 0; r < g.matrixLength(); ++r)
        for (int c = 0; c < g.matrixLength(); ++c)
            if (const board::PlainCell* cell = g.plain(r, c)) {
                s.putCell(r, c, cell->getValue(), cell->getFillValue());
                if (cell->getFillValue() == cellcode::EmptyBlank)
                    s.addTile(cell->getValue(), static_cast<int>(s.tray().size()));
            }
    return s;
}

} // namespace sl::test
