#pragma once
// A static data member whose value lives in the current app context: the class keeps the
// member's name and use (`_locales.reset()`, `_locales->size()`), each context its own value.
// Owner and N only tell the members apart.
#include <utility>

#include "platform/core/AppContext.h"

namespace sl {

template <class T, class Owner, int N = 0> class ContextValue {
public:
    T& get() const { return AppContext::current().get<Box>().value; }
    operator T&() const { return get(); }
    T& operator*() const { return get(); }
    // Chains to T's own operator-> (an optional's value, a pointer's target).
    T& operator->() const { return get(); }
    explicit operator bool() const { return static_cast<bool>(get()); }
    void reset() const { get().reset(); }
    template <class U> const ContextValue& operator=(U&& v) const {
        get() = std::forward<U>(v);
        return *this;
    }

private:
    struct Box {
        T value{};
    };
};

} // namespace sl
