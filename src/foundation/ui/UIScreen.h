#pragma once
// The interface screen size in design units (960 wide) and the status-bar height that the
// screen classes read.
#include "platform/core/Math.h"

namespace sl {

Vec2 uiScreenSize();
float uiStatusBarHeight();

} // namespace sl
