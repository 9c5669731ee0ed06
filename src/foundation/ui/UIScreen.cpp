/*
 * Both calls go through to the DeviceHelper singleton each time; nothing is cached here.
 */
#include "foundation/ui/UIScreen.h"

#include "foundation/core/DeviceHelper.h"

namespace sl {

Vec2 uiScreenSize() { return DeviceHelper::Instance()->getUIScreenSize(); }

float uiStatusBarHeight() { return DeviceHelper::Instance()->getStatusBarHeight(); }

} // namespace sl
