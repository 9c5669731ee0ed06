/*
 * Keeps one connectivity answer per app context and renews it by trying a TCP connect to a
 * configured host. refresh starts a detached thread that runs probe and posts the result to the
 * main thread, where deliver stores it and calls the waiting callbacks. Calls made while a check
 * runs join its waiting list instead of starting another. A forced answer overrides the stored one
 * without replacing it.
 */
#include "platform/device/Reachability.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/AppSettings.h"
#include "platform/core/AppContext.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"

namespace sl {
namespace {

struct State {
    std::mutex mutex;
    std::optional<bool> forced;
    bool connected = false;
    bool running = false;
    int timeoutMs = 1500;
    std::vector<std::function<void(bool)>> waiting; // callbacks of the check in flight
    // A check's answer reaches the state that asked, and none once its context is gone.
    std::shared_ptr<State*> self = std::make_shared<State*>(this);
};

State& state() { return AppContext::current().get<State>(); }

// On the main thread: keeps the answer and tells everyone who asked during the check.
void deliver(State& s, bool up) {
    std::vector<std::function<void(bool)>> waiting;
    {
        std::lock_guard lock(s.mutex);
        s.connected = up;
        s.running = false;
        waiting.swap(s.waiting);
    }
    // The lock is released before the callbacks run: one that calls isConnected or refresh would
    // otherwise block on the non-recursive mutex. running is already false, so a callback can
    // start the next check.
    for (auto& fn : waiting) fn(up);
}

void deliverTo(const std::weak_ptr<State*>& asker, bool up) {
    if (auto s = asker.lock()) deliver(**s, up);
}

bool connectOne(const addrinfo* ai, int timeoutMs) {
    int fd = ::socket(ai->ai_family, ai->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, ai->ai_protocol);
    if (fd < 0) return false;
    bool ok = false;
    int rc = ::connect(fd, ai->ai_addr, ai->ai_addrlen);
    if (rc == 0) {
        ok = true;
    } else if (errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        if (::poll(&p, 1, timeoutMs) == 1) {
            // poll also reports the socket ready when the connect failed, so SO_ERROR decides: a
            // refused port leaves err nonzero and ok false.
            int err = 0;
            socklen_t len = sizeof(err);
            ok = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0;
        }
    }
    ::close(fd);
    return ok;
}

// "host:port", "[v6]:port", or a URL whose host is wanted.
bool splitHostPort(std::string text, int defaultPort, std::string& host, int& port) {
    // "media:8443/x" is cut to "media:8443" and gives host "media", port 8443. In "[::1]:9000" the
    // bracket closes at index 4, so the host is "::1" and the port is read from index 6.
    if (auto scheme = text.find("://"); scheme != std::string::npos) text = text.substr(scheme + 3);
    text = text.substr(0, text.find('/'));
    port = defaultPort;
    if (!text.empty() && text.front() == '[') {
        auto close = text.find(']');
        if (close == std::string::npos) return false;
        host = text.substr(1, close - 1);
        if (close + 1 < text.size() && text[close + 1] == ':') port = std::atoi(text.c_str() + close + 2);
    } else if (auto colon = text.rfind(':'); colon != std::string::npos) {
        host = text.substr(0, colon);
        port = std::atoi(text.c_str() + colon + 1);
    } else {
        host = text;
    }
    // atoi gives 0 when no digits follow the colon, so "media:" is refused here rather than
    // falling back to the default port.
    return !host.empty() && port > 0 && port < 65536;
}

} // namespace

bool Reachability::isConnected() {
    std::lock_guard lock(state().mutex);
    return state().forced ? *state().forced : state().connected;
}

NetworkKind Reachability::kind() {
    // A desktop reaches the network through its local network, never a carrier.
    return isConnected() ? NetworkKind::Wifi : NetworkKind::NoInternet;
}

bool Reachability::probe(const std::string& host, int port, int timeoutMs) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    const std::string service = std::to_string(port);
    if (::getaddrinfo(host.c_str(), service.c_str(), &hints, &list) != 0 || !list) return false;
    bool ok = false;
    // The timeout applies per address: two silent ones at 1500 ms take about 3000 ms, on top of
    // the name lookup, which timeoutMs does not limit.
    for (addrinfo* ai = list; ai && !ok; ai = ai->ai_next) ok = connectOne(ai, timeoutMs);
    ::freeaddrinfo(list);
    return ok;
}

bool Reachability::target(std::string& host, int& port) {
    std::string configured = AppSettings::getString("reachabilityHost");
    // A reachabilityHost that does not parse gives false; contentHost is tried only when this
    // setting is empty.
    if (!configured.empty()) return splitHostPort(configured, 443, host, port);
    std::string content = AppSettings::getString("contentHost");
    if (!content.empty()) return splitHostPort(content, 443, host, port);
    return false;
}

void Reachability::refresh(std::function<void(bool)> done) {
    auto& s = state();
    int timeout = 0;
    {
        std::lock_guard lock(s.mutex);
        if (s.forced) {
            if (done) MainThread::post([done, v = *s.forced] { done(v); });
            return;
        }
        if (done) s.waiting.push_back(std::move(done));
        if (s.running) return;
        s.running = true;
        timeout = s.timeoutMs;
    }
    // running is now true, so the paths below must end in deliverTo, which clears it; otherwise
    // later calls would just queue their callbacks and wait.
    std::string host;
    int port = 0;
    if (!target(host, port)) {
        Log::warning("[Reachability] no host configured; reporting no network");
        MainThread::post([asker = std::weak_ptr(s.self)] { deliverTo(asker, false); });
        return;
    }
    std::thread([host, port, timeout, asker = std::weak_ptr(s.self)] {
        const bool up = probe(host, port, timeout);
        MainThread::post([asker, up] { deliverTo(asker, up); });
    }).detach();
}

void Reachability::forceAnswer(std::optional<bool> connected) {
    std::lock_guard lock(state().mutex);
    state().forced = connected;
}

void Reachability::setTimeoutMs(int ms) {
    std::lock_guard lock(state().mutex);
    // A negative timeout would make poll wait without limit, so zero and below become 1 ms. A
    // check already under way keeps the value it copied.
    state().timeoutMs = ms > 0 ? ms : 1;
}


} // namespace sl
