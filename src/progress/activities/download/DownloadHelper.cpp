/*
 * Runs single HTTP requests as coroutines and hands the result to a callback as a file on disk, a
 * byte buffer or a sprite. The three routines share one course: start the request, wait until the
 * response lands in a local optional, then report success or error. A RequestGuard in the
 * coroutine's frame ties the request to the routine, so stopping the routine cancels the transfer.
 */
#include "progress/activities/download/DownloadHelper.h"

#include <filesystem>
#include <memory>
#include <optional>

#include "foundation/content/ResUtil.h"
#include "progress/activities/download/DownloadManager.h"
#include "progress/activities/download/HttpConstants.h"
#include "platform/core/Log.h"
#include "platform/net/HttpClient.h"

namespace sl {
namespace {

// Cancels the request when the routine's frame goes, whether it ended or was stopped.
struct RequestGuard {
    net::HttpRequestHandle handle;
    ~RequestGuard() { handle.cancel(); }
};

net::HttpRequest requestOf(std::string url, std::string dest, int timeoutSeconds) {
    net::HttpRequest r;
    r.url = std::move(url);
    // Has to precede the move of dest on the next line, because the limit depends on its
    // extension. A request without a destination keeps the default limit.
    if (!dest.empty()) r.maxFileBytes = DownloadHelper::fileLimit(dest);
    r.destPath = std::move(dest);
    r.timeoutSeconds = timeoutSeconds;
    return r;
}

// The most significant byte comes first: 00 00 01 00 gives 256. The caller makes sure that four
// bytes exist from at onwards.
uint32_t bigEndian32(const std::vector<uint8_t>& b, size_t at) {
    return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | uint32_t(b[at + 3]);
}

} // namespace

size_t DownloadHelper::fileLimit(const std::string& path) {
    // The comparison is case-sensitive: "x.ab" may take 64 MiB, while "x.AB" falls through to the
    // general 16 MiB.
    const std::string ext = std::filesystem::path(path).extension().string();
    if (ext == ".ab") return 64u << 20;
    if (ext == ".json" || ext == ".txt" || ext == ".version") return 4u << 20;
    if (ext == ".png" || ext == ".jpg" || ext == ".jpeg") return 16u << 20;
    return 16u << 20;
}

std::string DownloadHelper::errorText(const std::string& url, bool networkFailure, const std::string& requestError) {
    // Any network failure reads as "timeout", and the request's own text is dropped.
    if (networkFailure) return "timeout";
    const std::string base = HttpConstants::ResServerUrlBase();
    // rfind with position 0 tests for a prefix, so the text names the path below the base address,
    // or the whole URL when it lies elsewhere.
    const std::string rest = url.rfind(base, 0) == 0 ? url.substr(base.size()) : url;
    return "Download " + rest + " with error : " + requestError;
}

// The strings are taken by value because the coroutine can outlive the caller's own.
Routine DownloadHelper::DownloadFile(std::string url, std::string destPath, FileCallback onFinished) {
    Log::info("[DownloadHelper] DownloadFile(): url=" + url);
    // Declared before the guard: locals are destroyed in reverse order, so the request is
    // cancelled while the optional its lambda writes to still exists.
    std::optional<net::HttpResponse> got;
    RequestGuard guard{net::HttpClient::get(requestOf(url, destPath, DownloadManager::Instance().timeout),
                                            [&got](net::HttpResponse r) { got = std::move(r); })};
    co_await until([&got] { return got.has_value(); });
    if (got->ok()) {
        if (onFinished) onFinished(DownloadResult::Succeed, "");
        co_return;
    }
    Log::error("Download file " + url + " with error: " + got->error);
    if (onFinished) onFinished(DownloadResult::Error, errorText(url, got->failure == net::HttpFailure::Network, got->error));
}

Routine DownloadHelper::DownloadBuffer(std::string url, BufferCallback onDownloadOver) {
    Log::info("[DownloadHelper] DownloadBufferData(): url=" + url);
    std::optional<net::HttpResponse> got;
    RequestGuard guard{net::HttpClient::get(requestOf(url, "", DownloadManager::Instance().timeout),
                                            [&got](net::HttpResponse r) { got = std::move(r); })};
    co_await until([&got] { return got.has_value(); });
    if (got->ok()) {
        // The body lives in this routine's frame, so the callback must copy or move out what it
        // wants to keep.
        if (onDownloadOver) onDownloadOver(DownloadResult::Succeed, &got->body, "");
        co_return;
    }
    Log::error("Download file " + url + " with error: " + got->error);
    if (onDownloadOver)
        onDownloadOver(DownloadResult::Error, nullptr, errorText(url, got->failure == net::HttpFailure::Network, got->error));
}

Routine DownloadHelper::DownloadImage(std::string url, std::string savePath, ImageCallback onDownloadOver) {
    Log::info("[DownloadHelper] DownloadImage() url=" + url);
    std::optional<net::HttpResponse> got;
    // No time-out of its own; the stall time-out still ends a dead connection.
    RequestGuard guard{net::HttpClient::get(requestOf(url, "", 0), [&got](net::HttpResponse r) { got = std::move(r); })};
    co_await until([&got] { return got.has_value(); });
    Sprite sprite;
    if (got->ok()) sprite = spriteFromPng(url, got->body);
    // An empty sprite covers both a failed request and a body that is not a usable PNG.
    if (!sprite) {
        Log::error("Download file " + url + " with error: " + (got->ok() ? std::string("not a PNG image") : got->error));
        if (onDownloadOver) onDownloadOver(DownloadResult::Error, Sprite());
        co_return;
    }
    if (onDownloadOver) onDownloadOver(DownloadResult::Succeed, sprite);
    // The body is still whole here, since spriteFromPng took a copy.
    if (!savePath.empty()) ResUtil::SaveFile(savePath, got->body);
}

Sprite DownloadHelper::spriteFromPng(const std::string& name, std::vector<uint8_t> bytes) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes reach just to the end of the height: signature 0 to 7, chunk length 8 to 11, "IHDR"
    // 12 to 15, width 16 to 19, height 20 to 23.
    if (bytes.size() < 24 || !std::equal(signature, signature + 8, bytes.begin()) ||
        std::string(bytes.begin() + 12, bytes.begin() + 16) != "IHDR")
        return {};
    const uint32_t w = bigEndian32(bytes, 16), h = bigEndian32(bytes, 20);
    if (w == 0 || h == 0 || w > 8192 || h > 8192) return {};
    // Describes an atlas with a single sprite, whose one file is answered from memory by the
    // source below.
    Json doc = {{"name", name}, {"sprites", {{"image", {{"file", "image.png"}, {"size", {w, h}}}}}}};
    // Shared ownership lets the source keep the bytes after this function returns, however often
    // it is copied.
    auto shared = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    ByteSource source = [shared](std::string_view path) -> std::optional<std::vector<uint8_t>> {
        if (path != "image.png") return std::nullopt;
        return *shared;
    };
    auto atlas = SpriteAtlas::fromJson(doc, std::move(source), "");
    return atlas ? atlas->getSprite("image") : Sprite();
}

} // namespace sl
