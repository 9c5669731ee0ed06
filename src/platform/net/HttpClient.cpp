/*
 * Performs HTTP GETs on a worker thread and brings the answers back to the main thread. A request
 * enters through add, which files its callback under a new id and queues a Job. The worker's loop
 * starts the job, lets curl fill it through onBody and ends it in finish, whose result travels by
 * post to deliver. _callbacks decides whether a request is still wanted: cancel and deliver both
 * take the entry out, and whichever comes first wins. _mutex guards what the threads share, while
 * _jobs is touched by the worker thread alone and needs no lock.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/core/MainThread.h"

namespace sl::net {
namespace fs = std::filesystem;
namespace {

// One transfer; owned by the worker from the moment it is queued.
struct Job {
    uint64_t id = 0;
    HttpRequest request;
    CURL* easy = nullptr;
    std::FILE* file = nullptr;
    fs::path partPath;
    std::vector<uint8_t> body;
    // Counts bytes for file downloads only; a body in memory is measured by body.size().
    size_t written = 0;
    // The two flags record why onBody returned 0, because curl reports both cases as the same
    // write error and finish has to tell them apart.
    bool overflow = false;
    bool writeFailed = false;
    // curl writes here while the transfer runs, so the Job must stay at one address until its easy
    // handle is gone.
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

// Curl's write callback, run on the worker thread inside curl_multi_perform. Returning anything
// but the offered byte count aborts the transfer. The limit is tested before the chunk is kept:
// with a limit of 10 and 8 bytes held, a chunk of 3 makes 11 and is refused whole, while a chunk
// of 2 fits exactly. This also bounds a body whose length was never announced.
size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* job = static_cast<Job*>(user);
    const size_t n = size * count;
    if (job->file) {
        if (job->written + n > job->request.maxFileBytes) {
            job->overflow = true;
            return 0;
        }
        job->written += n;
        if (std::fwrite(data, 1, n, job->file) != n) {
            job->writeFailed = true;
            return 0;
        }
        return n;
    }
    if (job->body.size() + n > job->request.maxMemoryBytes) {
        job->overflow = true;
        return 0;
    }
    job->body.insert(job->body.end(), data, data + n);
    return n;
}

// Sorts curl's codes into failures of the connection and the rest. The write error caused by
// onBody is not listed, so it falls to the default and becomes HttpFailure::Other.
bool isNetworkError(CURLcode code) {
    switch (code) {
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
        return true;
    default:
        return false;
    }
}

class Worker {
public:
    Worker() {
        MainThread::pending(); // the queue outlives this object: it is built first
        curl_global_init(CURL_GLOBAL_DEFAULT);
        _multi = curl_multi_init();
        // The thread starts last because run uses _multi at once.
        _thread = std::thread([this] { run(); });
    }
    ~Worker() {
        {
            std::lock_guard lock(_mutex);
            _stop = true;
        }
        // Wakes the worker from its poll so that it sees _stop without waiting out the time-out.
        // The join must come before the cleanup: run still detaches its easy handles from _multi
        // on the way out.
        curl_multi_wakeup(_multi);
        _thread.join();
        curl_multi_cleanup(_multi);
        curl_global_cleanup();
    }

    uint64_t add(HttpRequest request, std::function<void(HttpResponse)> done) {
        std::lock_guard lock(_mutex);
        // Ids start at 1, which leaves 0 free to mean "no request" in HttpRequestHandle.
        const uint64_t id = ++_nextId;
        // The callback is filed under the same lock as the job, so the request counts as running
        // before the worker can see it.
        _callbacks[id] = std::move(done);
        auto job = std::make_unique<Job>();
        job->id = id;
        job->request = std::move(request);
        _toAdd.push_back(std::move(job));
        curl_multi_wakeup(_multi);
        return id;
    }

    void cancel(uint64_t id) {
        std::lock_guard lock(_mutex);
        // An id that is unknown, already answered or already cancelled has no entry, and the call
        // does nothing. Otherwise the erased entry is what silences the callback; the queued id
        // only lets the worker stop the transfer early.
        if (_callbacks.erase(id) == 0) return;
        _toCancel.push_back(id);
        curl_multi_wakeup(_multi);
    }

    bool running(uint64_t id) {
        std::lock_guard lock(_mutex);
        return _callbacks.count(id) > 0;
    }

    size_t runningCount() {
        std::lock_guard lock(_mutex);
        return _callbacks.size();
    }

    // Main thread: hands a result to its callback unless the request was cancelled meanwhile.
    void deliver(uint64_t id, HttpResponse response) {
        std::function<void(HttpResponse)> done;
        {
            std::lock_guard lock(_mutex);
            auto it = _callbacks.find(id);
            if (it == _callbacks.end()) return;
            // The callback is taken out and run after the lock is released, so it may itself call
            // get, cancel or running without deadlocking on _mutex. With its entry already erased,
            // the request no longer counts as running inside its own callback.
            done = std::move(it->second);
            _callbacks.erase(it);
        }
        if (done) done(std::move(response));
    }

    std::string caFile() {
        std::lock_guard lock(_mutex);
        return _caFile;
    }
    void setCaFile(std::string path) {
        std::lock_guard lock(_mutex);
        _caFile = std::move(path);
    }

private:
    // The worker's loop: take the queued work under the lock, then do the transfers without it so
    // that callers are not held up by the network. On stop, the transfers still open are closed
    // and their part files removed.
    void run() {
        for (;;) {
            std::vector<std::unique_ptr<Job>> adds;
            std::vector<uint64_t> cancels;
            std::string ca;
            {
                std::lock_guard lock(_mutex);
                if (_stop) break;
                adds.swap(_toAdd);
                cancels.swap(_toCancel);
                ca = _caFile;
            }
            // Adds go before cancels. A request queued and cancelled within one round is started
            // and then dropped; in the other order, drop would find nothing and the transfer would
            // run on unwanted.
            for (auto& job : adds) start(std::move(job), ca);
            for (uint64_t id : cancels) drop(id);

            int stillRunning = 0;
            curl_multi_perform(_multi, &stillRunning);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(_multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                void* priv = nullptr;
                curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
                // The id and the result are read out as arguments before finish runs, because
                // finish removes the easy handle and msg is not valid after that.
                finish(static_cast<Job*>(priv)->id, msg->data.result);
            }
            // Sleeps until a socket is ready, curl_multi_wakeup is called or a second has passed.
            // A wakeup sent while the worker is busy is remembered by curl and ends the next poll
            // at once, so new work is not left waiting.
            curl_multi_poll(_multi, nullptr, 0, 1000, nullptr);
        }
        for (auto& [id, job] : _jobs) close(*job, false);
        _jobs.clear();
    }

    void start(std::unique_ptr<Job> job, const std::string& ca) {
        std::string why;
        // A refusal goes through post like any other answer, so the caller's callback is not run
        // from inside get.
        if (!HttpClient::isAllowedUrl(job->request.url, &why)) {
            HttpResponse r;
            r.failure = HttpFailure::Refused;
            r.error = why;
            post(job->id, std::move(r));
            return;
        }
        if (!job->request.destPath.empty()) {
            std::error_code ec;
            const fs::path& dest = job->request.destPath;
            // An error here is not reported by itself: if the directory is missing, the open below
            // fails and gives the reason.
            if (dest.has_parent_path()) fs::create_directories(dest.parent_path(), ec);
            job->partPath = dest;
            job->partPath += ".part";
            // A leftover or a link in the part file's place goes first (a link itself, never
            // its target); the new file is made exclusively, without following links.
            ::unlink(job->partPath.c_str());
            const int fd = ::open(job->partPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
            const int openError = errno;
            job->file = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
            if (!job->file) {
                if (fd >= 0) ::close(fd);
                HttpResponse r;
                r.failure = HttpFailure::Other;
                r.error = "cannot write " + job->partPath.string() + ": " + std::strerror(fd >= 0 ? errno : openError);
                post(job->id, std::move(r));
                return;
            }
        }
        CURL* e = curl_easy_init();
        job->easy = e;
        const HttpRequest& q = job->request;
        curl_easy_setopt(e, CURLOPT_URL, q.url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!ca.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, ca.c_str());
        // Keeps curl from using signals for its time-outs, which do not mix with a process that
        // has several threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, 20L);
        if (q.timeoutSeconds > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT, static_cast<long>(q.timeoutSeconds));
        if (q.stallSeconds > 0) {
            // Less than one byte a second over stallSeconds ends the transfer with a time-out
            // code, which isNetworkError counts as Network.
            curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
            curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, static_cast<long>(q.stallSeconds));
        }
        // A length announced past the limit ends the transfer before its body.
        const size_t limit = q.destPath.empty() ? q.maxMemoryBytes : q.maxFileBytes;
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limit));
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, job.get());
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, job->errorBuffer);
        curl_easy_setopt(e, CURLOPT_PRIVATE, job.get());
        curl_easy_setopt(e, CURLOPT_USERAGENT, "sumlace");
        curl_multi_add_handle(_multi, e);
        // Moving the unique_ptr leaves the Job where it is, so the raw pointers given to curl
        // above stay valid.
        _jobs[job->id] = std::move(job);
    }

    // Turns a finished transfer into a response. Our own reasons for aborting are looked at before
    // curl's code, since curl only knows that the write callback refused data. A transfer curl
    // calls good still fails outside 200 to 299: redirects are not followed, so a 302 ends as
    // HttpFailure::Status.
    void finish(uint64_t id, CURLcode code) {
        auto it = _jobs.find(id);
        if (it == _jobs.end()) return;
        Job& job = *it->second;
        HttpResponse r;
        curl_easy_getinfo(job.easy, CURLINFO_RESPONSE_CODE, &r.status);
        if (code != CURLE_OK) {
            const bool overLimit = job.overflow || code == CURLE_FILESIZE_EXCEEDED;
            const size_t limit = job.request.destPath.empty() ? job.request.maxMemoryBytes : job.request.maxFileBytes;
            r.failure = overLimit || job.writeFailed ? HttpFailure::Other
                        : isNetworkError(code)      ? HttpFailure::Network
                                                    : HttpFailure::Other;
            if (overLimit) r.error = "the body is larger than " + std::to_string(limit) + " bytes";
            else if (job.writeFailed) r.error = "cannot write " + job.partPath.string();
            else r.error = job.errorBuffer[0] ? job.errorBuffer : curl_easy_strerror(code);
        } else if (r.status < 200 || r.status >= 300) {
            r.failure = HttpFailure::Status;
            r.error = "HTTP " + std::to_string(r.status);
        }
        const bool keep = r.ok();
        // The file is settled before the answer is posted, so a callback that sees ok() finds
        // destPath in place. A failed flush or rename turns a success into a failure; an earlier
        // failure keeps its own error.
        if (!close(job, keep) && keep) {
            r.failure = HttpFailure::Other;
            r.error = "cannot write " + job.request.destPath.string();
        }
        if (r.ok()) r.body = std::move(job.body);
        _jobs.erase(it);
        post(id, std::move(r));
    }

    void drop(uint64_t id) {
        auto it = _jobs.find(id);
        // The transfer may have finished, or been refused in start, before the cancel was read.
        if (it == _jobs.end()) return;
        close(*it->second, false);
        _jobs.erase(it);
    }

    // Releases the transfer; a file download is renamed into place when `keep`, else removed.
    // False when the rename failed.
    bool close(Job& job, bool keep) {
        if (job.easy) {
            curl_multi_remove_handle(_multi, job.easy);
            curl_easy_cleanup(job.easy);
            job.easy = nullptr;
        }
        bool renamed = true;
        if (job.file) {
            // fclose writes out what stdio still buffers, so a full disk may show up only here;
            // such a file must not be renamed into place.
            const bool flushed = std::fclose(job.file) == 0;
            job.file = nullptr;
            std::error_code ec;
            if (keep && flushed) {
                fs::rename(job.partPath, job.request.destPath, ec);
                renamed = !ec;
            } else {
                // With keep set, this branch means the flush failed and the result is false.
                // Without it nothing was to be renamed, and the result is true.
                renamed = !keep;
            }
            if (!keep || !renamed) fs::remove(job.partPath, ec);
        }
        return renamed;
    }

    void post(uint64_t id, HttpResponse r) {
        {
            std::lock_guard lock(_mutex);
            if (_stop) return;
        }
        MainThread::post([this, id, r = std::move(r)]() mutable { deliver(id, std::move(r)); });
    }

    CURLM* _multi = nullptr;
    std::thread _thread;
    std::mutex _mutex;
    bool _stop = false;
    uint64_t _nextId = 0;
    std::string _caFile;
    std::map<uint64_t, std::function<void(HttpResponse)>> _callbacks;
    std::vector<std::unique_ptr<Job>> _toAdd;
    std::vector<uint64_t> _toCancel;
    std::map<uint64_t, std::unique_ptr<Job>> _jobs; // the worker's own
};

Worker& worker() {
    // Built on first use, which starts the thread, and destroyed at program exit, which joins it.
    static Worker w;
    return w;
}

// Matches whole names only, so "localhost.example.com" does not pass. The IPv6 address is accepted
// with and without brackets.
bool isLoopback(std::string_view host) {
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]" || host == "::1";
}

} // namespace

// The test for 0 comes first, so asking an empty handle does not start the worker.
bool HttpRequestHandle::running() const { return _id != 0 && worker().running(_id); }
void HttpRequestHandle::cancel() const { HttpClient::cancel(*this); }

HttpRequestHandle HttpClient::get(HttpRequest request, std::function<void(HttpResponse)> done) {
    return HttpRequestHandle(worker().add(std::move(request), std::move(done)));
}

void HttpClient::cancel(HttpRequestHandle handle) {
    if (handle._id) worker().cancel(handle._id);
}

size_t HttpClient::runningCount() { return worker().runningCount(); }

void HttpClient::setCaFile(std::string path) { worker().setCaFile(std::move(path)); }

std::string HttpClient::caFile() { return worker().caFile(); }

bool HttpClient::isAllowedUrl(std::string_view url, std::string* why) {
    auto refuse = [&](const std::string& text) {
        if (why) *why = text;
        return false;
    };
    CURLU* u = curl_url();
    const std::string text(url);
    if (curl_url_set(u, CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) {
        curl_url_cleanup(u);
        return refuse("not a URL: " + text);
    }
    char* scheme = nullptr;
    char* host = nullptr;
    curl_url_get(u, CURLUPART_SCHEME, &scheme, 0);
    curl_url_get(u, CURLUPART_HOST, &host, 0);
    // Copied before curl_free releases the parts; a part that is absent becomes an empty string
    // and is refused below.
    const std::string s = scheme ? scheme : "", h = host ? host : "";
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(u);
    if (s == "https" && !h.empty()) return true;
    if (s == "http" && isLoopback(h)) return true;
    return refuse("refused " + text + ": only https, or http on a loopback host");
}

} // namespace sl::net
