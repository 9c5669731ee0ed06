#pragma once
// Base of the plain managers: the one object is made with T's default constructor at first use
// and kept by the current app context (for the game, the process's root context). Release()
// drops it so that the next use builds a fresh one.
#include <memory>

#include "platform/core/AppContext.h"

namespace sl {

template <class T> class Singleton {
public:
    static T& Instance() { return *AppContext::current().get<Holder>().object; }
    static bool InstanceExists() { return AppContext::current().has<Holder>(); }
    static void Release() { AppContext::current().drop<Holder>(); }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    // Managers keep their constructors private and befriend this base; the holder, a member
    // of it, may call them where the context could not.
    struct Holder {
        std::unique_ptr<T> object{new T()};
    };
};

} // namespace sl
