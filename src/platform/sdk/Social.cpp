/*
 * Plays the social, review and share services on a desktop by logging events, opening pages
 * through UrlOpener and writing shares as files. The three classes share no state, and callbacks
 * are handed to MainThread::post, not called from inside these methods. An empty callback is
 * skipped.
 */
#include "platform/sdk/Social.h"

#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/device/UrlOpener.h"

namespace sl {

void DesktopSocialSdk::init(std::function<void()> initComplete, std::function<void(bool)>) {
    // Set before the post, so isInitialized already answers true when initComplete runs. The hide
    // callback is dropped.
    _initialized = true;
    if (initComplete) MainThread::post(std::move(initComplete));
}

void DesktopSocialSdk::activateApp() { Log::info("[Social] app activated"); }

void DesktopSocialSdk::logAppEvent(const std::string& name, std::optional<double> value,
                                   const std::map<std::string, std::string>& params) {
    std::string line = "[Social] app event " + name;
    if (value) line += " value=" + std::to_string(*value);
    for (const auto& [k, v] : params) line += " " + k + "=" + v;
    Log::info(line);
}

void DesktopSocialSdk::shareLink(const std::string& url, const std::string&, const std::string&, const std::string&,
                                 std::function<void(const ShareLinkResult&)> done) {
    ShareLinkResult result;
    // A link that does not open is answered as cancelled with an error; postId stays empty either
    // way.
    if (!UrlOpener::open(url)) {
        result.cancelled = true;
        result.error = "the link could not be opened";
    }
    if (done) MainThread::post([done = std::move(done), result] { done(result); });
}

void DesktopReviewSdk::requestReview(std::function<void(bool)> done) {
    if (done) MainThread::post([done = std::move(done)] { done(true); });
}

void DesktopReviewSdk::launchReview(std::function<void()> done) {
    if (_storeUrl.empty())
        Log::info("[Review] no store page set");
    else
        UrlOpener::open(_storeUrl);
    // Posted with or without a store page, so a waiting caller goes on.
    if (done) MainThread::post(std::move(done));
}

namespace {
std::string stamp() { return std::to_string(Clock::nowUtcMillis()); }
} // namespace

void DesktopShareSheet::shareText(const std::string& text) {
    Log::info("[Share] " + text);
    // Only into a folder of the data folder's own (a link in its place is replaced).
    if (_folder && files::ownFolder(*_folder)) files::writeAtomic(*_folder / ("share_" + stamp() + ".txt"), text);
}

void DesktopShareSheet::sharePicture(const std::vector<uint8_t>& png, const std::string& text) {
    // The text goes first, so it is still logged when there is no picture or folder. Each file
    // takes its own stamp, so the two names may differ by some milliseconds.
    shareText(text);
    if (!_folder || png.empty() || !files::ownFolder(*_folder)) return;
    const auto path = *_folder / ("share_" + stamp() + ".png");
    if (files::writeAtomic(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size())))
        Log::info("[Share] picture saved to " + path.string());
}

} // namespace sl
