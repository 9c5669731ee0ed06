/*
 * Takes the popup down in order: bus listeners, then the screen, then the callback.
 */
#include "modes/popups/ListeningPopup.h"

namespace sl {

void ListeningPopup::DestroySelf() {
    if (isDestroyedScreen()) return;
    auto& bus = EventManager::Instance();
    for (const auto& [name, listener] : _listeners) bus.RemoveListener(name, listener);
    _listeners.clear();
    // Moved into a local so that the call after destruction touches no member.
    auto callback = std::exchange(_callback, nullptr);
    UIPopupBase::DestroySelf();
    if (callback) callback();
}

} // namespace sl
