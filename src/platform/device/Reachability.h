#pragma once
// Is a network up? A short TCP connect to a configured host, made on a worker thread; the
// answer lands on the main thread (MainThread::post) and is kept until the next check.
// The host is the "reachabilityHost" setting ("host:port"), else the host of "contentHost"
// on port 443. Tests switch the answer instead of touching the network.
#include <functional>
#include <optional>
#include <string>

namespace sl {

enum class NetworkKind { NoInternet, Cellular, Wifi, Unknown };

class Reachability {
public:
    // The last known answer; before the first check has come back, false.
    static bool isConnected();
    static NetworkKind kind();

    // Starts a check unless one is running; `done` (optional) runs on the main thread with the
    // answer. With a forced answer nothing touches the network and `done` is still posted.
    static void refresh(std::function<void(bool)> done = {});
    // Connects on the calling thread; the worker's job, public so a test can aim it at a
    // loopback port.
    static bool probe(const std::string& host, int port, int timeoutMs);

    static void forceAnswer(std::optional<bool> connected);
    static void setTimeoutMs(int ms);
    // host and port from the settings; false when none is configured.
    static bool target(std::string& host, int& port);
};

} // namespace sl
