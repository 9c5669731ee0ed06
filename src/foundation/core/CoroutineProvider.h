#pragma once
// Runs named routines for classes that are not scene components. A scene-object manager that
// survives scene loads, and so do its routines. Starting a name that is already running stops
// the older routine first, so one name runs at most one routine.
#include <map>
#include <string>

#include "foundation/core/SingletonPersistent.h"
#include "platform/anim/Routine.h"

namespace sl {

class CoroutineProvider : public SingletonPersistent<CoroutineProvider> {
public:
    // Stops a routine remembered under the name, starts this one on the provider (it runs at
    // once up to its first wait) and remembers it under the name while it runs.
    RoutineHandle StartCoroutine(const std::string& routineName, Routine routine);
    // Stops and forgets the named routine; nothing for an unknown name.
    void StopCoroutine(const std::string& routineName);
    // Forgets the name without stopping anything; a routine calls it when it ends by itself.
    void OnCoroutineFinish(const std::string& routineName);

    bool isRunning(const std::string& routineName) const;
    size_t count() const { return _coroutines.size(); }
    std::string typeName() const override { return "CoroutineProvider"; }

private:
    std::map<std::string, RoutineHandle> _coroutines;
};

} // namespace sl
