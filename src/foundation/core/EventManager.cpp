/*
 * Keeps listeners per event name and calls them synchronously, in the order they were added, when
 * that name is triggered. The manager lives in the current app context, so the static calls act on
 * whichever context is current.
 */
#include "foundation/core/EventManager.h"

#include <algorithm>

#include "platform/core/AppContext.h"

namespace sl {

EventManager& EventManager::Instance() { return AppContext::current().get<EventManager>(); }

bool EventManager::InstanceExists() { return AppContext::current().has<EventManager>(); }

// Uses find rather than Instance(), so releasing an absent bus does not create one.
void EventManager::Release() {
    auto* bus = AppContext::current().find<EventManager>();
    if (!bus) return;
    bus->_eventDictionary.clear();
    AppContext::current().drop<EventManager>();
}

void EventManager::AddListener(const std::string& eventName, EventListener listener) {
    _eventDictionary[eventName].listeners.push_back(std::move(listener));
}

// Drops every registration that matches target and operation, duplicates included; the name keeps
// its entry, possibly with an empty list.
void EventManager::RemoveListener(const std::string& eventName, const EventListener& listener) {
    auto it = _eventDictionary.find(eventName);
    if (it == _eventDictionary.end()) return;
    auto& list = it->second.listeners;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const EventListener& l) { return l.sameAs(listener); }),
               list.end());
}

void EventManager::TriggerEvent(const std::string& eventName, IEventParam* eventParam) {
    auto it = _eventDictionary.find(eventName);
    if (it == _eventDictionary.end()) return;
    // The snapshot fixes who is called; removals during the walk do not reach it.
    const std::vector<EventListener> snapshot = it->second.listeners;
    for (const auto& l : snapshot) {
        // Checked just before each call, so a listener whose owner an earlier callback destroyed
        // is skipped.
        if (l.targetDestroyed() || !l.callback) continue;
        l.callback(eventParam);
    }
}

size_t EventManager::listenerCount(const std::string& eventName) const {
    auto it = _eventDictionary.find(eventName);
    return it == _eventDictionary.end() ? 0 : it->second.listeners.size();
}

} // namespace sl
