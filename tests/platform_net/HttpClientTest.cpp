/*
 * Runs HttpClient against a local server whose routes answer normally, fail, break off, hang or
 * never stop sending. Most tests build a request, start it and pump the main-thread queue until
 * the callback has run, then check the failure kind, the body and what is left on disk. Handlers
 * that hang wait on two atomic flags, which a test or TearDown sets to let them go. The last tests
 * cover which URLs are accepted and how TLS checks the certificate.
 */
#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <optional>

#include "platform/core/Files.h"
#include "testkit/LocalServer.h"
#include "testkit/TempDir.h"

namespace sl::net {
namespace {
namespace fs = std::filesystem;
using test::LocalServer;
using test::pumpUntil;

// Without a dest the body is collected in memory; with one it is written to that file.
HttpRequest request(std::string url, fs::path dest = {}) {
    HttpRequest r;
    r.url = std::move(url);
    r.destPath = std::move(dest);
    return r;
}

// Starts a GET and pumps the main-thread queue until it answers.
std::optional<HttpResponse> fetch(HttpRequest request) {
    std::optional<HttpResponse> got;
    HttpClient::get(std::move(request), [&](HttpResponse r) { got = std::move(r); });
    // The callback is run by the queue that this loop pumps, so simply blocking here would never
    // see an answer. An empty result means that the pump gave up, not that the request failed.
    if (!pumpUntil([&] { return got.has_value(); })) return std::nullopt;
    return got;
}

// Waits in a handler, at most a few seconds, until the test lets it go.
void hold(const std::atomic<bool>& release, int seconds = 5) {
    // The deadline lets a server thread leave even if a failing test never sets the flag.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!release && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.http().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        server.http().Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(4096, 'x'), "application/octet-stream");
        });
        server.http().Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            // The error page has a body on purpose: the tests expect it neither in the response
            // nor in a file.
            res.status = 500;
            res.set_content("error page", "text/html");
        });
        server.http().Get("/cut", [](const httplib::Request&, httplib::Response& res) {
            // Promises 1000 bytes, sends 10 and closes.
            res.set_content_provider(1000, "application/octet-stream",
                                     [](size_t offset, size_t, httplib::DataSink& sink) {
                                         // Returning false ends the response early, so the client
                                         // sees the connection close 990 bytes short of the
                                         // promised length.
                                         if (offset > 0) return false;
                                         sink.write("0123456789", 10);
                                         return false;
                                     });
        });
        server.http().Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            hold(releaseSlow);
            res.set_content("late", "text/plain");
        });
        server.http().Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(100, "application/octet-stream",
                                     [this](size_t, size_t, httplib::DataSink&) {
                                         hold(release); // headers sent, no byte of the body
                                         return false;
                                     });
        });
        // A body without end: told by chunks, or by a length far past any file's limit.
        auto endless = [this](size_t, httplib::DataSink& sink) {
            const std::string block(16384, 'z');
            // Stops on release, when the client hangs up and the write fails, or at the latest
            // after 100000 blocks of 16384 bytes, about 1.6 GB.
            for (int i = 0; i < 100000 && !release; ++i)
                if (!sink.write(block.data(), block.size())) return false;
            return false;
        };
        server.http().Get("/endless", [endless](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream", endless);
        });
        server.http().Get("/huge", [endless](const httplib::Request&, httplib::Response& res) {
            // Announces 2^40 bytes, so here the excess is visible in the header, while /endless is
            // chunked and shows it only as bytes arrive.
            res.set_content_provider(size_t(1) << 40, "application/octet-stream",
                                     [endless](size_t offset, size_t, httplib::DataSink& sink) { return endless(offset, sink); });
        });
        server.start();
    }
    // Frees handlers that are still waiting before the fixture's members are destroyed.
    void TearDown() override { release = releaseSlow = true; }

    std::string url(const std::string& path) const { return server.origin() + path; }

    test::TempDir dir;
    // Declared before the server, so the flags are destroyed after it: its handlers read them.
    // There are two because one test has to free /slow while /stall keeps waiting.
    std::atomic<bool> release{false}, releaseSlow{false};
    LocalServer server;
};

TEST_F(HttpClientTest, OutcomesOfAGetIntoMemory) {
    struct Case {
        std::string path;
        HttpFailure failure;
        long status;
        std::string body;
    };
    // The /cut case has status 200 and still fails, because the headers arrived before the
    // connection broke. Its 10 received bytes are not handed over as a body.
    const std::vector<Case> cases = {
        {"/hello", HttpFailure::None, 200, "hello"},
        {"/missing", HttpFailure::Status, 404, ""},
        {"/fail", HttpFailure::Status, 500, ""},
        {"/cut", HttpFailure::Network, 200, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto r = fetch(request(url(c.path)));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->failure, c.failure);
        EXPECT_EQ(r->status, c.status);
        EXPECT_EQ(std::string(r->body.begin(), r->body.end()), c.body);
        // An error text is present exactly when the request failed.
        EXPECT_EQ(r->error.empty(), c.failure == HttpFailure::None) << r->error;
    }
}

TEST_F(HttpClientTest, AMemoryBodyOverItsLimitFails) {
    auto q = request(url("/big"));
    // The body has 4096 bytes. Going over the limit is a failure with an empty body, not a body
    // cut at 1000 bytes.
    q.maxMemoryBytes = 1000;
    auto r = fetch(q);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->failure, HttpFailure::Other);
    EXPECT_TRUE(r->body.empty());
}

TEST_F(HttpClientTest, AFileAppearsOnlyWhenWhole) {
    // The folders a and b do not exist yet, so the client has to create them.
    const fs::path dest = dir / "a/b/hello.bin";
    auto ok = fetch(request(url("/hello"), dest));
    ASSERT_TRUE(ok);
    EXPECT_TRUE(ok->ok());
    EXPECT_EQ(files::readText(dest).value_or(""), "hello");
    EXPECT_FALSE(fs::exists(dest.string() + ".part"));

    for (const char* path : {"/fail", "/cut", "/missing"}) {
        SCOPED_TRACE(path);
        // Skipping the leading slash turns "/fail" into the file name "xfail".
        const fs::path other = dir / (std::string("x") + (path + 1));
        auto r = fetch(request(url(path), other));
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->ok());
        EXPECT_FALSE(fs::exists(other));
        EXPECT_FALSE(fs::exists(other.string() + ".part"));
    }
}

// A server that never stops sending fills no disk: the transfer ends at the file's limit.
TEST_F(HttpClientTest, AFileBodyOverItsLimitStopsAndLeavesNoFile) {
    for (const char* path : {"/endless", "/huge"}) {
        SCOPED_TRACE(path);
        const fs::path dest = dir / (std::string("y") + (path + 1));
        auto q = request(url(path), dest);
        q.maxFileBytes = 100000;
        auto r = fetch(q);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->failure, HttpFailure::Other);
        EXPECT_NE(r->error.find("larger than 100000 bytes"), std::string::npos) << r->error;
        EXPECT_FALSE(fs::exists(dest));
        EXPECT_FALSE(fs::exists(dest.string() + ".part"));
    }
    // Within its limit a file arrives whole.
    auto q = request(url("/big"), dir / "big.bin");
    // Exactly the size of the body: the limit itself is still allowed, and one byte more would be
    // too many.
    q.maxFileBytes = 4096;
    auto r = fetch(q);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->ok()) << r->error;
    EXPECT_EQ(fs::file_size(dir / "big.bin"), 4096u);
}

// A link planted where the part file goes is replaced, never written through.
TEST_F(HttpClientTest, APartFileThatIsALinkIsNotWrittenThrough) {
    test::TempDir outside;
    const fs::path target = outside / "precious.txt";
    std::ofstream(target) << "keep me";
    const fs::path dest = dir / "hello.bin";
    // If the client opened the part file through this link, "hello" would overwrite precious.txt
    // outside the download folder.
    fs::create_symlink(target, dest.string() + ".part");
    auto r = fetch(request(url("/hello"), dest));
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->ok()) << r->error;
    EXPECT_EQ(files::readText(target).value_or(""), "keep me");
    // Renaming the link into place would also leave readable content at dest, so the test asks for
    // a real file.
    EXPECT_FALSE(files::isLink(dest));
    EXPECT_EQ(files::readText(dest).value_or(""), "hello");
}

TEST_F(HttpClientTest, NoServerIsANetworkFailure) {
    LocalServer closed;
    closed.start();
    const std::string origin = closed.origin();
    // Starting and then stopping a server yields an address where nothing listens any more.
    closed.stop();
    auto r = fetch(request(origin + "/hello"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->failure, HttpFailure::Network);
}

TEST_F(HttpClientTest, TimeOutsEndARequest) {
    auto q = request(url("/slow"));
    // The handler would answer "late" with success after up to 5 s, so a network failure here
    // comes from the 1 s limit on the whole request.
    q.timeoutSeconds = 1;
    q.stallSeconds = 0;
    auto total = fetch(q);
    ASSERT_TRUE(total);
    EXPECT_EQ(total->failure, HttpFailure::Network);
    // Lets the first handler go, as it may still be waiting in the server. The other flag stays
    // false, so /stall sends its headers and then no body.
    releaseSlow = true;
    q = request(url("/stall"));
    q.timeoutSeconds = 0;
    q.stallSeconds = 1;
    auto stalled = fetch(q);
    ASSERT_TRUE(stalled);
    EXPECT_EQ(stalled->failure, HttpFailure::Network);
}

TEST_F(HttpClientTest, ACancelledRequestNeverAnswersAndLeavesNoFile) {
    const fs::path dest = dir / "slow.bin";
    bool called = false;
    auto handle = HttpClient::get(request(url("/stall"), dest), [&](HttpResponse) { called = true; });
    EXPECT_TRUE(handle.running());
    // The part file shows that the transfer has begun; cancelling earlier would not test the
    // clean-up.
    ASSERT_TRUE(pumpUntil([&] { return fs::exists(dest.string() + ".part"); }));
    handle.cancel();
    EXPECT_FALSE(handle.running());
    // The file need not be gone when cancel returns, so the test waits for it. The server is
    // released only afterwards, so that the cancel and not the end of the response removes the
    // file.
    ASSERT_TRUE(pumpUntil([&] { return !fs::exists(dest.string() + ".part"); }));
    release = true;
    // Another request goes through the same queue after the cancelled one.
    ASSERT_TRUE(fetch(request(url("/hello"))));
    EXPECT_FALSE(called);
    EXPECT_FALSE(fs::exists(dest));
}

TEST(HttpClientRules, OnlyHttpsOrLoopbackHttp) {
    for (const char* ok : {"https://content.example.org/a", "http://127.0.0.1:8000/x", "http://localhost/x",
                           "http://[::1]:9/x"})
        EXPECT_TRUE(HttpClient::isAllowedUrl(ok)) << ok;
    for (const char* bad : {"http://content.example.org/a", "ftp://127.0.0.1/a", "file:///etc/passwd",
                            "http://127.0.0.2/x", "not a url", ""})
        EXPECT_FALSE(HttpClient::isAllowedUrl(bad)) << bad;
}

TEST(HttpClientRules, ARefusedUrlAnswersWithoutSending) {
    // A refusal arrives through the callback like any other answer, so callers need no second
    // error path.
    auto r = fetch(request("http://content.example.org/a"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->failure, HttpFailure::Refused);
    EXPECT_NE(r->error.find("only https"), std::string::npos) << r->error;
}

// TLS verifies the peer against the CA file and the host against the certificate's names.
TEST(HttpClientTls, VerifiesPeerAndHost) {
    test::TempDir dir;
    const auto cert = test::TestCertificate::make(dir.path());
    LocalServer server(cert);
    server.http().Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("tls", "text/plain"); });
    server.start();
    const std::string path = "/hello";

    HttpClient::setCaFile("");
    auto untrusted = fetch(request(server.origin() + path));
    ASSERT_TRUE(untrusted);
    // The client has not been given the test certificate yet, so the handshake fails and no HTTP
    // status is involved.
    EXPECT_EQ(untrusted->failure, HttpFailure::Network);

    // The server's own certificate file doubles as the CA file, which makes the same request
    // succeed.
    HttpClient::setCaFile(cert.certFile.string());
    auto trusted = fetch(request(server.origin() + path));
    ASSERT_TRUE(trusted);
    EXPECT_TRUE(trusted->ok()) << trusted->error;
    EXPECT_EQ(std::string(trusted->body.begin(), trusted->body.end()), "tls");

    // The certificate names 127.0.0.1 only.
    auto wrongHost = fetch(request("https://localhost:" + std::to_string(server.port()) + path));
    ASSERT_TRUE(wrongHost);
    EXPECT_EQ(wrongHost->failure, HttpFailure::Network);
    // The CA file is set on the class, not on a request, so it is put back for the tests that
    // follow.
    HttpClient::setCaFile("");
}

} // namespace
} // namespace sl::net
