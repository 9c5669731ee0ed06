#pragma once
// The event bus. The listeners one trigger calls, and their order, are fixed when it starts;
// a listener added twice runs twice; a listener whose engine-object owner was destroyed is
// skipped (and stays registered). A listener is identified by its target and its operation.
#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/scene/Object.h"

namespace sl {

// Every bus payload implements this empty interface.
class IEventParam {
public:
    virtual ~IEventParam() = default;
};

class PurchaseEventParam : public IEventParam {
public:
    PurchaseEventParam() = default;
    explicit PurchaseEventParam(std::string id) : productId(std::move(id)) {}
    std::string productId;
};

// Declared for completeness of the payload set; the game raises neither.
class adParam : public IEventParam {
public:
    int adType = 0;
};
class levelParam : public IEventParam {
public:
    int level = 0;
};

struct EventListener {
    using Callback = std::function<void(IEventParam*)>;

    const void* target = nullptr;
    std::string operation; // identity of the operation on the target
    Callback callback;
    bool ownedByObject = false;
    std::weak_ptr<const bool> alive; // set when the target is an engine object

    bool sameAs(const EventListener& o) const { return target == o.target && operation == o.operation; }
    bool targetDestroyed() const {
        if (!ownedByObject) return false;
        auto a = alive.lock();
        return !a || !*a;
    }

    // A member function of a target; engine objects are checked for life before each call.
    template <class T> static EventListener of(T* target, void (T::*op)(IEventParam*)) {
        EventListener l;
        l.target = target;
        std::array<char, sizeof(op)> bytes{};
        std::memcpy(bytes.data(), &op, sizeof(op));
        l.operation.assign(bytes.begin(), bytes.end());
        l.callback = [target, op](IEventParam* p) { (target->*op)(p); };
        if constexpr (std::is_base_of_v<Object, T>) {
            l.ownedByObject = true;
            l.alive = static_cast<const Object*>(target)->aliveToken();
        }
        return l;
    }
    // A callable registered under a target and a name of the caller's choosing.
    static EventListener named(const void* target, std::string operation, Callback cb,
                               const Object* owner = nullptr) {
        EventListener l;
        l.target = target;
        l.operation = "#" + std::move(operation);
        l.callback = std::move(cb);
        if (owner) {
            l.ownedByObject = true;
            l.alive = owner->aliveToken();
        }
        return l;
    }
};

class BusEvent {
public:
    std::vector<EventListener> listeners;
};

class EventManager {
public:
    struct Keys {
        static constexpr const char* ThemeChange = "ThemeChange";
        static constexpr const char* SignChange = "SignChange";
        static constexpr const char* FontSizeChange = "FontSizeChange";
        static constexpr const char* LanguageChanged = "LanguageChanged";
        static constexpr const char* RemoveAd = "RemoveAd";
        static constexpr const char* OnPurchaseSuccess = "OnPurchaseSuccess";
        static constexpr const char* OnPurchaseAnimOver = "OnPurchaseAnimOver";
        static constexpr const char* OnStoreUpdate = "OnStoreUpdate";
        static constexpr const char* DailyChallengeComplete = "DailyChallengeComplete";
        static constexpr const char* DailyChallengeGoHome = "DailyChallengeGoHome";
        static constexpr const char* CreateNewActivity = "CreateNewActivity";
        static constexpr const char* ActivityResDownloadOver = "ActivityResDownloadOver";
        static constexpr const char* PostCardLevelExit = "PostCardLevelExit";
        static constexpr const char* PostCardLevelComplete = "PostCardLevelComplete";
        static constexpr const char* PostCardLevelFinishAll = "PostCardLevelFinishAll";
        static constexpr const char* LoadAdOver = "LoadAdOver";
    };

    static EventManager& Instance();
    static bool InstanceExists();
    // Empties the bus and drops the manager; nothing in the game calls it.
    static void Release();

    void AddListener(const std::string& eventName, EventListener listener);
    void RemoveListener(const std::string& eventName, const EventListener& listener);
    void TriggerEvent(const std::string& eventName, IEventParam* eventParam = nullptr);

    template <class T> void AddListener(const std::string& eventName, T* target, void (T::*op)(IEventParam*)) {
        AddListener(eventName, EventListener::of(target, op));
    }
    template <class T> void RemoveListener(const std::string& eventName, T* target, void (T::*op)(IEventParam*)) {
        RemoveListener(eventName, EventListener::of(target, op));
    }

    // Number of registrations under a name (0 for a name never added); for tests and the panel.
    size_t listenerCount(const std::string& eventName) const;

private:
    std::map<std::string, BusEvent> _eventDictionary;
};

} // namespace sl
