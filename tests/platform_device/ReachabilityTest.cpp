/*
 * Checks how Reachability picks a host and port, probes them and hands the answer back. A real
 * loopback listener plays the reachable host, and closing it gives the refusal. Answers are
 * delivered by the main-thread queue, so a test that waits for one has to drain that queue itself,
 * once or in the fixture's polling loop. Each test runs in its own AppContext scope, and the last
 * one opens a second scope to see which asker gets which answer.
 */
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/core/AppContext.h"
#include "platform/core/AppSettings.h"
#include "platform/core/MainThread.h"
#include "platform/device/Reachability.h"

namespace sl {
namespace {

// A loopback listener on a free port; closing it leaves a port that refuses.
class Listener {
public:
    Listener() {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port stays 0, which lets the kernel choose a free one; getsockname then reads back
        // the choice.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(_fd, reinterpret_cast<sockaddr*>(&a), sizeof(a));
        ::listen(_fd, 4);
        socklen_t len = sizeof(a);
        ::getsockname(_fd, reinterpret_cast<sockaddr*>(&a), &len);
        _port = ntohs(a.sin_port);
    }
    ~Listener() { close(); }
    void close() {
        if (_fd >= 0) ::close(_fd);
        // Tests close the listener early and the destructor closes it again. The -1 keeps the
        // second call from closing a descriptor number that may have been reused.
        _fd = -1;
    }
    int port() const { return _port; }

private:
    int _fd = -1;
    int _port = 0;
};

class Network : public ::testing::Test {
protected:
    // Runs whatever an earlier test left in the queue, so that it cannot run in the middle of this
    // one.
    void SetUp() override { MainThread::drain(); }
    AppContext::Scope context;
    // Drains the main-thread queue until `done` or a generous limit (not a timing assertion).
    template <class F> void pumpUntil(F done) {
        // 500 rounds of 10 ms give up after about five seconds.
        for (int i = 0; i < 500 && !done(); ++i) {
            MainThread::drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
};

TEST_F(Network, ProbeSeesAListenerAndARefusal) {
    Listener l;
    EXPECT_TRUE(Reachability::probe("127.0.0.1", l.port(), 1000));
    const int port = l.port();
    l.close();
    EXPECT_FALSE(Reachability::probe("127.0.0.1", port, 1000));
    // The .invalid domain is reserved and never resolves, so this covers a failed name lookup
    // rather than a refused connection.
    EXPECT_FALSE(Reachability::probe("no-such-host.invalid", 443, 1000));
}

TEST_F(Network, RefreshAnswersOnTheMainThreadAndKeepsTheAnswer) {
    Listener l;
    AppSettings::mergeJson(Json{{"reachabilityHost", "127.0.0.1:" + std::to_string(l.port())}});
    EXPECT_FALSE(Reachability::isConnected()) << "nothing known before the first check";
    std::optional<bool> first, second;
    const auto caller = std::this_thread::get_id();
    std::thread::id answeredOn;
    Reachability::refresh([&](bool up) {
        first = up;
        answeredOn = std::this_thread::get_id();
    });
    Reachability::refresh([&](bool up) { second = up; }); // joins the check in flight
    pumpUntil([&] { return first && second; });
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(*first);
    EXPECT_TRUE(*second);
    EXPECT_EQ(answeredOn, caller);
    EXPECT_TRUE(Reachability::isConnected());
    EXPECT_EQ(Reachability::kind(), NetworkKind::Wifi);

    // The earlier answer was true, so a false one now shows that a finished check is not reused
    // for the next refresh.
    l.close();
    std::optional<bool> third;
    Reachability::refresh([&](bool up) { third = up; });
    pumpUntil([&] { return third.has_value(); });
    ASSERT_TRUE(third);
    EXPECT_FALSE(*third);
    EXPECT_EQ(Reachability::kind(), NetworkKind::NoInternet);
}

TEST_F(Network, TargetFromSettings) {
    std::string host;
    int port = 0;
    EXPECT_FALSE(Reachability::target(host, port));
    // The scheme supplies port 443 and the path is dropped.
    AppSettings::mergeJson(Json{{"contentHost", "https://content.example.org/base"}});
    ASSERT_TRUE(Reachability::target(host, port));
    EXPECT_EQ(host, "content.example.org");
    EXPECT_EQ(port, 443);
    // This setting takes over from contentHost, and the brackets around the IPv6 address are
    // removed.
    AppSettings::mergeJson(Json{{"reachabilityHost", "[::1]:8443"}});
    ASSERT_TRUE(Reachability::target(host, port));
    EXPECT_EQ(host, "::1");
    EXPECT_EQ(port, 8443);
    // Ports end at 65535, so this value gives no target.
    AppSettings::mergeJson(Json{{"reachabilityHost", "example.org:99999"}});
    EXPECT_FALSE(Reachability::target(host, port));
}

TEST_F(Network, NoHostConfiguredMeansNoNetwork) {
    std::optional<bool> answer;
    Reachability::refresh([&](bool up) { answer = up; });
    pumpUntil([&] { return answer.has_value(); });
    ASSERT_TRUE(answer);
    EXPECT_FALSE(*answer);
}

TEST_F(Network, ForcedAnswerNeedsNoNetwork) {
    Reachability::forceAnswer(true);
    EXPECT_TRUE(Reachability::isConnected());
    std::optional<bool> answer;
    Reachability::refresh([&](bool up) { answer = up; });
    EXPECT_FALSE(answer) << "answers come through the main-thread queue";
    MainThread::drain();
    EXPECT_EQ(answer, true);
    Reachability::forceAnswer(false);
    EXPECT_FALSE(Reachability::isConnected());
}

TEST_F(Network, AnAnswerReachesTheContextThatAskedNotTheCurrentOne) {
    std::optional<bool> outer, inner;
    Reachability::refresh([&](bool up) { outer = up; }); // no host: answered at the next drain
    {
        AppContext::Scope scope;
        Reachability::forceAnswer(true);
        Reachability::refresh([&](bool up) { inner = up; });
        MainThread::drain(); // both answers arrive while the fresh context is current
        EXPECT_EQ(inner, true);
        EXPECT_EQ(outer, false) << "the outer check's answer reaches the outer asker";
        // With no forced answer and no host, this check could only answer false. That inner is
        // still true after the drain proves its callback never ran.
        Reachability::forceAnswer(std::nullopt);
        Reachability::refresh([&](bool up) { inner = up; }); // answered after the scope is gone
    }
    MainThread::drain();
    EXPECT_EQ(inner, true) << "a dropped context's check reaches nobody";
}

} // namespace
} // namespace sl
