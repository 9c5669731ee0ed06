#pragma once
// GET requests over libcurl, never on the main thread's time: one worker thread runs every
// transfer on a curl multi handle and posts each result through MainThread::post, so callbacks
// run on the main thread at the start of a frame, in the order the transfers end.
//
// Rules every request follows:
// - TLS always verifies the peer and its host name (a CA file may be set for tests and local
//   servers); only https URLs are fetched, except that plain http is allowed on loopback hosts
//   (127.0.0.1, ::1, localhost). No redirects are followed.
// - A request has a total time-out and a stall time-out (no byte for that long).
// - A download into a file is written as destPath + ".part" and renamed to destPath only when
//   the whole body has arrived with a success status; the ".part" file is removed otherwise.
//   The part file is made afresh, never opened through a link or a leftover in its place.
// - A body past its limit (maxMemoryBytes, or maxFileBytes for a file) stops the transfer and
//   fails the request (HttpFailure::Other); a file download then leaves no file.
// - A cancelled request never calls back.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sl::net {

enum class HttpFailure {
    None,
    Network, // no connection, time-out, TLS failure, connection lost
    Status,  // the server answered with an error status
    Refused, // the URL breaks the rules above; nothing was sent
    Other,   // the body could not be kept (disk, size limit)
};

struct HttpResponse {
    HttpFailure failure = HttpFailure::None;
    long status = 0;           // the HTTP status, 0 when none arrived
    std::string error;         // "" on success
    std::vector<uint8_t> body; // requests into memory
    bool ok() const { return failure == HttpFailure::None; }
};

struct HttpRequest {
    std::string url;
    std::filesystem::path destPath; // empty: the body is kept in memory
    int timeoutSeconds = 60;        // the whole request; 0: none
    int stallSeconds = 30;          // no byte for this long; 0: none
    size_t maxMemoryBytes = 16u << 20;
    size_t maxFileBytes = 64u << 20; // the caller sets it by the kind of file
};

class HttpRequestHandle {
public:
    HttpRequestHandle() = default;
    explicit operator bool() const { return _id != 0; }
    // Waiting for its callback (cancelled and answered requests are not running).
    bool running() const;
    void cancel() const;
    bool operator==(const HttpRequestHandle&) const = default;

private:
    friend class HttpClient;
    explicit HttpRequestHandle(uint64_t id) : _id(id) {}
    uint64_t _id = 0;
};

class HttpClient {
public:
    // Starts a GET; `done` runs once on the main thread, unless the request is cancelled. A URL
    // refused by the rules answers with HttpFailure::Refused through the same queue.
    static HttpRequestHandle get(HttpRequest request, std::function<void(HttpResponse)> done);
    static void cancel(HttpRequestHandle handle);
    // Requests started and not yet answered or cancelled.
    static size_t runningCount();

    // A PEM file of trusted certificates; empty: the system's.
    static void setCaFile(std::string path);
    static std::string caFile();

    // True when the URL may be fetched; else *why says why.
    static bool isAllowedUrl(std::string_view url, std::string* why = nullptr);
};

} // namespace sl::net
