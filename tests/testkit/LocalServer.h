#pragma once
// A real HTTP or HTTPS server on 127.0.0.1 for tests (cpp-httplib on its own thread), the
// certificate it needs made on the spot, and a loop that pumps frames until a condition holds.
//
//   LocalServer server;                      // plain HTTP, any free port
//   server.http().Get("/a", handler);
//   server.start();
//   pumpUntil([&] { return done; });         // main-thread posts run meanwhile
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/MainThread.h"

namespace sl::test {

// A self-signed certificate for 127.0.0.1 (and, when asked, localhost) with its key, as PEM
// files in `folder`; the certificate file is also the CA file a client trusts.
struct TestCertificate {
    std::filesystem::path certFile, keyFile;

    static TestCertificate make(const std::filesystem::path& folder, bool withLocalhost = false) {
        TestCertificate c{folder / "cert.pem", folder / "key.pem"};
        EVP_PKEY* key = EVP_RSA_gen(2048);
        X509* x = X509_new();
        X509_set_version(x, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
        X509_gmtime_adj(X509_getm_notBefore(x), -3600);
        X509_gmtime_adj(X509_getm_notAfter(x), 86400);
        X509_set_pubkey(x, key);
        X509_NAME* name = X509_get_subject_name(x);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("sumlace test"), -1, -1, 0);
        X509_set_issuer_name(x, name);
        auto addExt = [&](int nid, const char* value) {
            X509V3_CTX ctx;
            X509V3_set_ctx_nodb(&ctx);
            X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
            X509_add_ext(x, ext, -1);
            X509_EXTENSION_free(ext);
        };
        addExt(NID_subject_alt_name, withLocalhost ? "IP:127.0.0.1,DNS:localhost" : "IP:127.0.0.1");
        addExt(NID_basic_constraints, "critical,CA:TRUE");
        X509_sign(x, key, EVP_sha256());
        if (std::FILE* f = std::fopen(c.certFile.c_str(), "wb")) {
            PEM_write_X509(f, x);
            std::fclose(f);
        }
        if (std::FILE* f = std::fopen(c.keyFile.c_str(), "wb")) {
            PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
            std::fclose(f);
        }
        X509_free(x);
        EVP_PKEY_free(key);
        return c;
    }
};

class LocalServer {
public:
    LocalServer() : _server(std::make_unique<httplib::Server>()) { record(); }
    explicit LocalServer(const TestCertificate& cert)
        : _server(std::make_unique<httplib::SSLServer>(cert.certFile.c_str(), cert.keyFile.c_str())), _tls(true) {
        record();
    }
    ~LocalServer() { stop(); }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    httplib::Server& http() { return *_server; }

    // Binds a free loopback port and serves on a thread; waits until it accepts.
    void start() {
        _port = _server->bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server->listen_after_bind(); });
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!_server->is_running() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void stop() {
        if (_thread.joinable()) {
            _server->stop();
            _thread.join();
        }
    }
    int port() const { return _port; }
    std::string origin() const { return std::string(_tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(_port); }

    // The paths asked for, in the order the requests arrived.
    std::vector<std::string> requests() const {
        std::lock_guard lock(_mutex);
        return _requests;
    }
    void clearRequests() {
        std::lock_guard lock(_mutex);
        _requests.clear();
    }

private:
    void record() {
        // One request per connection: stop() then never waits for an idle keep-alive connection.
        _server->set_keep_alive_max_count(1);
        _server->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
            std::lock_guard lock(_mutex);
            _requests.push_back(req.path);
            return httplib::Server::HandlerResponse::Unhandled;
        });
    }

    std::unique_ptr<httplib::Server> _server;
    bool _tls = false;
    int _port = 0;
    std::thread _thread;
    mutable std::mutex _mutex;
    std::vector<std::string> _requests;
};

// Runs `frame` (by default: the main-thread posts) until `done` holds or `capSeconds` of wall
// time have passed; true when it held. The cap is generous: a busy machine only makes it slower.
inline bool pumpUntil(const std::function<bool()>& done, const std::function<void()>& frame = {},
                      double capSeconds = 30) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(capSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        if (frame) frame();
        else MainThread::drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace sl::test
