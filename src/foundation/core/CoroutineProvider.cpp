#include "foundation/core/CoroutineProvider.h"

namespace sl {

RoutineHandle CoroutineProvider::StartCoroutine(const std::string& routineName, Routine routine) {
    StopCoroutine(routineName);
    RoutineHandle h = Routines::start(Owner(this), std::move(routine));
    // A routine that ended inside its first run (and may have forgotten its name already)
    // leaves no stale entry behind.
    if (h.running()) _coroutines[routineName] = h;
    return h;
}

void CoroutineProvider::StopCoroutine(const std::string& routineName) {
    auto it = _coroutines.find(routineName);
    if (it == _coroutines.end()) return;
    const RoutineHandle h = it->second;
    _coroutines.erase(it);
    Routines::stop(h);
}

void CoroutineProvider::OnCoroutineFinish(const std::string& routineName) { _coroutines.erase(routineName); }

bool CoroutineProvider::isRunning(const std::string& routineName) const {
    auto it = _coroutines.find(routineName);
    return it != _coroutines.end() && it->second.running();
}

} // namespace sl
