#pragma once
// Where the board reads the device's facts (screen size in design units, tablet, long screen,
// safe area). DeviceHelper by default; tests and screenshots set fixed facts.
#include <functional>

#include "rules/TrayLayout.h"

namespace sl {

struct BoardDevice {
    static board::DeviceFacts facts();
    static void setProvider(std::function<board::DeviceFacts()> provider);
    static void resetProvider();
};

} // namespace sl
