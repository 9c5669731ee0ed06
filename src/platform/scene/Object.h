#pragma once
// Base of every engine object (nodes, components). An object is alive from construction until
// it is destroyed; destruction takes effect at once even while owners still hold it, and every
// Ref to it then tests false.
#include <memory>

namespace sl {

class Object {
public:
    Object() : _alive(std::make_shared<bool>(true)) {}
    virtual ~Object() { *_alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool isAlive() const { return *_alive; }
    // A token that reads false (or expires) once this object is destroyed; for Ref and for
    // listeners that must skip a dead owner.
    std::weak_ptr<const bool> aliveToken() const { return _alive; }

protected:
    // Called by the destroy path exactly once.
    void markDestroyed() { *_alive = false; }

private:
    std::shared_ptr<bool> _alive;
};

} // namespace sl
