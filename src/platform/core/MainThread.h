#pragma once
// Work that other threads hand to the game. Posted callbacks run, in order, at the start of
// the next frame on the main thread (MainThread::drain from the frame loop).
#include <functional>

namespace sl {

class MainThread {
public:
    static void post(std::function<void()> fn);
    // Runs every callback posted before the call; ones posted while draining wait for the next.
    // Returns how many ran. An exception from one is logged and the rest still run.
    static int drain();
    static size_t pending();
};

} // namespace sl
