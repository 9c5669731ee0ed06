#pragma once
// Base of the plain managers: the one object is made with T's default constructor at first use
// and kept for the process. Release() drops it so that the next use builds a fresh one.
#include <memory>

namespace sl {

template <class T> class Singleton {
public:
    static T& Instance() {
        auto& p = holder();
        if (!p) p.reset(new T());
        return *p;
    }
    static bool InstanceExists() { return holder() != nullptr; }
    static void Release() { holder().reset(); }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    static std::unique_ptr<T>& holder() {
        static std::unique_ptr<T> p;
        return p;
    }
};

} // namespace sl
