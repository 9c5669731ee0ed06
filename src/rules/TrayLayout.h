#pragma once
// The figures of the game view and of the tray: how the screen is shared between the board
// and the tray on a phone, a long phone and a tablet, the cell side, and how many tiles of
// which side go in a row of the tray.
#include "platform/core/Math.h"

namespace sl::board {

struct DeviceFacts {
    Vec2 screen{960, 1707}; // interface size in design units
    bool pad = false;
    bool longScreen = false;
    Vec2 safeTop;    // top safe-area offset
    Vec2 safeBottom; // bottom safe-area offset
};

struct GameViewLayout {
    bool tabletValues = false; // a tablet that is not a long screen
    float topPadding = 0, spacing = 0, ratio = 0;
    float gameHeight = 0;  // G
    float mathHeight = 0;  // M
    float optionsHeight = 0; // O
    float viewWidth = 0;
    float topAllowance = 0, bottomAllowance = 0;
    float contentWidth = 0, mathContentHeight = 0, optionsContentHeight = 0;
};

GameViewLayout computeGameView(const DeviceFacts& device);

// floor(min(contentWidth, mathContentHeight) / L + 2)
int gridSideLength(float contentWidth, float mathContentHeight, int matrixLength);

struct TrayLayout {
    int padding = 0; // P
    int side = 94;   // tile side
    int rows = 0;
    int cols = 0;
    int fitRows = 0; // R
    int fitCols = 0; // C
    float factor = 1; // F
};

TrayLayout computeTray(int tiles, bool pad, bool longScreen, float optionsContentHeight, float contentWidth);

} // namespace sl::board
