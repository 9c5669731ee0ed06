#pragma once
// Ref<T>: a weak, checked reference to an engine object. It tests false once the object is
// destroyed, whoever still owns its memory. Hold it in anything that outlives a call.
#include <memory>
#include <type_traits>

#include "platform/scene/Object.h"

namespace sl {

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* obj) : _ptr(obj) {
        if (obj) _token = static_cast<const Object*>(obj)->aliveToken();
    }
    Ref(const std::shared_ptr<T>& obj) : Ref(obj.get()) {}
    template <class U, std::enable_if_t<std::is_convertible_v<U*, T*>, int> = 0>
    Ref(const Ref<U>& other) : _ptr(other.get()) {
        if (_ptr) _token = static_cast<const Object*>(_ptr)->aliveToken();
    }

    T* get() const {
        auto t = _token.lock();
        return (t && *t) ? _ptr : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        _ptr = nullptr;
        _token.reset();
    }

    // Identity comparison; two dead refs to different objects still differ.
    bool same(const T* other) const { return _ptr == other; }
    template <class U> bool operator==(const Ref<U>& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    template <class U> Ref<U> cast() const {
        if (U* u = dynamic_cast<U*>(get())) return Ref<U>(u);
        return {};
    }

private:
    T* _ptr = nullptr;
    std::weak_ptr<const bool> _token;
};

} // namespace sl
