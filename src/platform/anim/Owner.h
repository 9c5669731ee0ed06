#pragma once
// Owner: who a timer, tween or routine belongs to. Creating one names its owner, or says
// explicitly that it has none (Owner::none()); destroying the owner cancels it quietly.
#include <memory>

#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"

namespace sl {

class Owner {
public:
    // Runs to its end whatever is destroyed meanwhile.
    static Owner none() { return Owner(); }

    // A null object counts as an owner that is already gone: the work never runs.
    Owner(const Object* object) : _owned(true), _object(object) {
        if (object) _token = object->aliveToken();
    }
    Owner(const Object& object) : Owner(&object) {}
    template <class T> Owner(const Ref<T>& ref) : Owner(static_cast<const Object*>(ref.get())) {}
    template <class T> Owner(const std::shared_ptr<T>& p) : Owner(static_cast<const Object*>(p.get())) {}

    bool isOwned() const { return _owned; }
    // True while the owner lives, and always for owner-less work.
    bool alive() const {
        if (!_owned) return true;
        auto t = _token.lock();
        return t && *t;
    }
    // Identity, for kill-by-target; valid even after the owner died.
    const Object* object() const { return _object; }
    bool is(const Object* o) const { return _owned && o && _object == o; }

private:
    Owner() = default;
    bool _owned = false;
    const Object* _object = nullptr;
    std::weak_ptr<const bool> _token;
};

} // namespace sl
