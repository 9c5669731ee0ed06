/*
 * Works out the sizes of the game view and the tray by plain arithmetic, with no state kept
 * between calls. computeGameView splits the screen height between board and tray. The content
 * sizes it leaves are of the kind gridSideLength and computeTray take to find a cell side and a
 * tile side.
 */
#include "rules/TrayLayout.h"

#include <algorithm>
#include <cmath>

namespace sl::board {

GameViewLayout computeGameView(const DeviceFacts& d) {
    GameViewLayout g;
    g.tabletValues = d.pad && !d.longScreen;
    float topAllowance, bottomAllowance, cellInset, trayInset;
    if (g.tabletValues) {
        g.topPadding = 10;
        g.spacing = 10;
        g.ratio = 1.75f;
        topAllowance = 80;
        bottomAllowance = 118;
        g.viewWidth = d.screen.x - 60;
        cellInset = 60;
        trayInset = 90;
    } else {
        g.topPadding = 40;
        g.spacing = 40;
        g.ratio = 1.83f;
        topAllowance = 130;
        bottomAllowance = d.longScreen ? 164 : 230;
        g.viewWidth = d.screen.x - 80;
        cellInset = 90;
        trayInset = 130;
    }
    g.topAllowance = topAllowance;
    g.bottomAllowance = bottomAllowance;
    g.gameHeight = d.screen.y - topAllowance - bottomAllowance + d.safeTop.y - d.safeBottom.y - g.topPadding - g.spacing;
    // The ratio is board to tray. A 960 by 1707 phone without safe-area offsets has a gameHeight
    // of 1267, so the board gets 1.83 * 1267 / 2.83, about 819, and the tray the remaining 448.
    g.mathHeight = g.ratio * g.gameHeight / (g.ratio + 1);
    g.optionsHeight = g.gameHeight - g.mathHeight;
    g.contentWidth = g.viewWidth - 40;
    g.mathContentHeight = g.mathHeight - cellInset;
    g.optionsContentHeight = g.optionsHeight - trayInset;
    return g;
}

int gridSideLength(float contentWidth, float mathContentHeight, int matrixLength) {
    if (matrixLength <= 0) return 0;
    return static_cast<int>(std::floor(std::min(contentWidth, mathContentHeight) / static_cast<float>(matrixLength) + 2));
}

TrayLayout computeTray(int n, bool pad, bool longScreen, float height, float width) {
    TrayLayout t;
    int P, R, C;
    float F = 1;
    if (pad) {
        if (n <= 12) P = 30, R = 3, C = 6;
        else if (n <= 18) P = 20, R = 3, C = 8;
        else if (n <= 30) P = 16, R = 3, C = 10;
        else P = 10, R = 4, C = 12;
    } else {
        P = 15;
        if (n <= 18) R = 3, C = 6;
        else if (n <= 24) R = 3, C = 8, F = 1.5f;
        else if (n <= 27) R = 3, C = 9;
        else if (n <= 40) R = 4, C = 10;
        else R = 5, C = 10;
    }
    // A long screen replaces the padding chosen above, on a tablet too, but keeps R, C and F.
    if (longScreen) P = n <= 18 ? 25 : 15;
    const int rows = static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(C)));
    const int cols = std::min(C, n);
    int side = 94;
    // The test uses the rows in use, the new side all R rows. For 20 tiles on a phone three rows
    // need 3 * 94 + 2 * 15 = 312; a height of 300 gives (300 - 10 * 1.5 * 2) / 3 = 90.
    if (height < static_cast<float>(rows * 94 + P * (rows - 1))) {
        side = static_cast<int>(std::floor((height - 10 * F * (R - 1)) / R));
        P = 10;
    }
    // Runs after the height step because it tests the side and padding left by it.
    if (width < static_cast<float>(cols * side + P * (cols - 1)))
        side = static_cast<int>(std::floor((width - F * P * (C - 1)) / C));
    t.padding = P;
    t.side = side;
    t.rows = rows;
    t.cols = cols;
    t.fitRows = R;
    t.fitCols = C;
    t.factor = F;
    return t;
}

} // namespace sl::board
