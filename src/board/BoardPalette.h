#pragma once
// The board's colours in the light and the dark theme.
#include "platform/core/Math.h"

namespace sl {

struct BoardPalette {
    Color background;
    Color cell;        // fixed cells, tray tiles
    Color cellEdge;    // the soft shadow under cells and tiles
    Color number;      // fixed numbers
    Color sign;        // operators
    Color blank;       // an empty blank
    Color accent;      // blank outline, selection frame, buttons
    Color finishFace;  // a placed number or a finished equation
    Color finishEdge;
    Color finishText;  // placed and tray numbers
    Color errorFace;
    Color errorText;
    Color panel;       // the board and tray panels
    Color muted;       // secondary labels

    static const BoardPalette& light();
    static const BoardPalette& dark();
    static const BoardPalette& of(bool dark) { return dark ? BoardPalette::dark() : light(); }
    // The theme in force (ThemeManager).
    static const BoardPalette& current();
    static bool isDark();
};

} // namespace sl
