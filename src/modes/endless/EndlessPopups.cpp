/*
 * Answers requests for the endless popups while they have no screens: each logs the request and
 * returns null, so callers must accept a null popup.
 */
#include "modes/endless/EndlessPopups.h"

#include "platform/core/Log.h"

namespace sl {

EndlessContinueController* EndlessContinueController::createAndPopup(std::function<void(bool)>) {
    Log::info("[EndlessContinueController] not built yet; closed without an answer");
    return nullptr;
}

EndlessDesController* EndlessDesController::createAndPopup() {
    Log::info("[EndlessDesController] not built yet");
    return nullptr;
}

} // namespace sl
