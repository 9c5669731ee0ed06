/*
 * Both calls just log and return null, so callers must not use the result; the settings callback
 * runs before its call returns.
 */
#include "modes/settings/SettingPopups.h"

#include "platform/core/Log.h"

namespace sl {

SettingController* SettingController::createAndPopup(std::function<void()> callback) {
    Log::info("[SettingController] not built yet; closed at once");
    if (callback) callback();
    return nullptr;
}

ChangeThemeTipController* ChangeThemeTipController::createAndPopup(Vec3) {
    Log::info("[ChangeThemeTipController] not built yet");
    return nullptr;
}

} // namespace sl
