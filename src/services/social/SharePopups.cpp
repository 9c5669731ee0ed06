/*
 * Stands in for three popups: each createAndPopup logs its name, runs the callback and returns
 * null. Callers must expect the callback to run before the call returns, and must not use the
 * returned pointer unchecked.
 */
#include "services/social/SharePopups.h"

#include "platform/core/Log.h"

namespace sl {

namespace {
void closedAtOnce(const char* name, const std::function<void()>& callback) {
    Log::info(std::string("[") + name + "] not built yet; closed at once");
    if (callback) callback();
}
} // namespace

RateusController* RateusController::createAndPopup(std::function<void()> callback) {
    closedAtOnce("RateusController", callback);
    return nullptr;
}

LikeusController* LikeusController::createAndPopup(std::function<void()> callback) {
    closedAtOnce("LikeusController", callback);
    return nullptr;
}

ShareController* ShareController::createAndPopup(const board::BoardState&, bool, std::function<void()> callback) {
    closedAtOnce("ShareController", callback);
    return nullptr;
}

} // namespace sl
