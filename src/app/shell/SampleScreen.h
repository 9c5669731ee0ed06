#pragma once
// The screen sumlace shows until the game's own screens exist: a small crossing-equation board
// with a tray, a line of text in several scripts and a button that checks the board.
#include "platform/scene/Scene.h"

namespace sl::app {

// Builds the screen under a new canvas root of `scene`, sized for the screen.
Node* buildSampleScreen(Scene& scene, int screenWidth, int screenHeight);

} // namespace sl::app
