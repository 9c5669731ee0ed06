#pragma once
// The settings popup and the board's theme tip as far as the main screen and the board open them
// so far. Until their screens exist, the settings popup behaves as opened and closed at once (its
// callback runs, so a paused board resumes) and the theme tip shows nothing.
#include <functional>

#include "platform/core/Math.h"

namespace sl {

class SettingController {
public:
    // callback may be empty; it runs when the popup is gone.
    static SettingController* createAndPopup(std::function<void()> callback);
};

class ChangeThemeTipController {
public:
    static ChangeThemeTipController* createAndPopup(Vec3 worldPosition);
};

} // namespace sl
