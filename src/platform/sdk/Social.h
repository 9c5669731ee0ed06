#pragma once
// The social-network SDK, the store's in-app review flow and the system share sheet, each with
// its least desktop behaviour: the social SDK initialises at once, logs its app events and opens
// a shared link in the browser; review opens the store page; share writes the text (and picture)
// into the "shared" folder of the data folder. Answers arrive through MainThread::post.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sl {

struct ShareLinkResult {
    bool cancelled = false;
    std::string error;  // empty when none
    std::string postId; // empty when none
};

class ISocialSdk {
public:
    virtual ~ISocialSdk() = default;
    virtual bool isInitialized() const = 0;
    virtual void init(std::function<void()> initComplete, std::function<void(bool gameShown)> onHide) = 0;
    virtual void activateApp() = 0;
    virtual void logAppEvent(const std::string& name, std::optional<double> value,
                             const std::map<std::string, std::string>& params) = 0;
    virtual void shareLink(const std::string& url, const std::string& title, const std::string& description,
                           const std::string& imageUrl, std::function<void(const ShareLinkResult&)> done) = 0;
};

class IReviewSdk {
public:
    virtual ~IReviewSdk() = default;
    // The review flow's request; false when the store cannot give one.
    virtual void requestReview(std::function<void(bool ok)> done) = 0;
    virtual void launchReview(std::function<void()> done) = 0;
};

class IShareSheet {
public:
    virtual ~IShareSheet() = default;
    virtual void shareText(const std::string& text) = 0;
    // PNG bytes of a picture with its text.
    virtual void sharePicture(const std::vector<uint8_t>& png, const std::string& text) = 0;
};

class DesktopSocialSdk : public ISocialSdk {
public:
    bool isInitialized() const override { return _initialized; }
    void init(std::function<void()> initComplete, std::function<void(bool)> onHide) override;
    void activateApp() override;
    void logAppEvent(const std::string& name, std::optional<double> value,
                     const std::map<std::string, std::string>& params) override;
    void shareLink(const std::string& url, const std::string& title, const std::string& description,
                   const std::string& imageUrl, std::function<void(const ShareLinkResult&)> done) override;

private:
    bool _initialized = false;
};

class DesktopReviewSdk : public IReviewSdk {
public:
    explicit DesktopReviewSdk(std::string storeUrl) : _storeUrl(std::move(storeUrl)) {}
    void requestReview(std::function<void(bool)> done) override;
    void launchReview(std::function<void()> done) override;

private:
    std::string _storeUrl;
};

class DesktopShareSheet : public IShareSheet {
public:
    explicit DesktopShareSheet(std::optional<std::filesystem::path> folder = std::nullopt) : _folder(std::move(folder)) {}
    void shareText(const std::string& text) override;
    void sharePicture(const std::vector<uint8_t>& png, const std::string& text) override;

private:
    std::optional<std::filesystem::path> _folder;
};

// Records calls; answers at once with what the test sets.
class FakeSocialSdk : public ISocialSdk {
public:
    struct AppEvent {
        std::string name;
        std::optional<double> value;
        std::map<std::string, std::string> params;
    };
    bool isInitialized() const override { return initialized; }
    void init(std::function<void()> initComplete, std::function<void(bool)> onHide) override {
        ++initCalls;
        hide = std::move(onHide);
        if (initSucceeds) initialized = true;
        if (initComplete) initComplete();
    }
    void activateApp() override { ++activateCalls; }
    void logAppEvent(const std::string& name, std::optional<double> value,
                     const std::map<std::string, std::string>& params) override {
        appEvents.push_back({name, value, params});
    }
    void shareLink(const std::string& url, const std::string&, const std::string&, const std::string&,
                   std::function<void(const ShareLinkResult&)> done) override {
        sharedUrls.push_back(url);
        if (done) done(shareResult);
    }

    bool initialized = false, initSucceeds = true;
    int initCalls = 0, activateCalls = 0;
    std::function<void(bool)> hide;
    std::vector<AppEvent> appEvents;
    std::vector<std::string> sharedUrls;
    ShareLinkResult shareResult;
};

class FakeReviewSdk : public IReviewSdk {
public:
    void requestReview(std::function<void(bool)> done) override {
        ++requests;
        if (done) done(requestOk);
    }
    void launchReview(std::function<void()> done) override {
        ++launches;
        if (done) done();
    }
    bool requestOk = true;
    int requests = 0, launches = 0;
};

class FakeShareSheet : public IShareSheet {
public:
    void shareText(const std::string& text) override { texts.push_back(text); }
    void sharePicture(const std::vector<uint8_t>& png, const std::string& text) override {
        texts.push_back(text);
        pictureBytes.push_back(png.size());
    }
    std::vector<std::string> texts;
    std::vector<size_t> pictureBytes;
};

} // namespace sl
