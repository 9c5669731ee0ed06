#pragma once
// A popup that listens to bus events while it is open and answers its opener when it is gone:
// the listeners it added are removed and then its callback runs, once, after the popup itself
// has been destroyed.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/core/EventManager.h"
#include "foundation/ui/UIPopupBase.h"

namespace sl {

class ListeningPopup : public UIPopupBase {
public:
    void DestroySelf() override;

protected:
    template <class T> void listen(const char* eventName, T* target, void (T::*op)(IEventParam*)) {
        EventListener l = EventListener::of(target, op);
        EventManager::Instance().AddListener(eventName, l);
        _listeners.emplace_back(eventName, std::move(l));
    }
    void keepCallback(std::function<void()> callback) { _callback = std::move(callback); }

private:
    std::vector<std::pair<std::string, EventListener>> _listeners;
    std::function<void()> _callback;
};

} // namespace sl
