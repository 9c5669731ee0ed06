/*
 * The first Init posts its handler; later calls do nothing, even if that first handler was empty.
 */
#include "services/consent/GdprManager.h"

#include "platform/core/MainThread.h"

namespace sl {

void GdprManager::Init(std::function<void()> initAdManager) {
    if (_isInitAdManagerCalled) return;
    _isInitAdManagerCalled = true;
    if (initAdManager) MainThread::post(std::move(initAdManager));
}

} // namespace sl
