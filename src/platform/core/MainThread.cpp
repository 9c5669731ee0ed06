/*
 * Holds callbacks in a mutex-guarded queue until drain takes them all and runs them on its
 * caller's thread.
 */
#include "platform/core/MainThread.h"

#include <deque>
#include <mutex>

#include "platform/core/Log.h"

namespace sl {
namespace {
std::mutex& queueMutex() {
    static std::mutex m;
    return m;
}
std::deque<std::function<void()>>& queue() {
    static std::deque<std::function<void()>> q;
    return q;
}
} // namespace

void MainThread::post(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard lock(queueMutex());
    queue().push_back(std::move(fn));
}

int MainThread::drain() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(queueMutex());
        // Taking the whole queue at once lets the callbacks run without the lock, so one may
        // itself call post without deadlocking.
        batch.swap(queue());
    }
    int n = 0;
    for (auto& fn : batch) {
        try {
            fn();
        } catch (const std::exception& e) {
            Log::error(std::string("[MainThread] posted callback threw: ") + e.what());
        }
        // A callback that threw a std::exception is counted too.
        ++n;
    }
    return n;
}

size_t MainThread::pending() {
    std::lock_guard lock(queueMutex());
    return queue().size();
}

} // namespace sl
