#pragma once
// The user-consent SDK: a consent-information update, the consent form when required, whether
// ads may be requested, the status and the privacy-options form. Desktop: the answer is kept in
// consent.json in the data folder; a presenter (the app's window) may ask the player, and
// without one the form is answered "consent given". Completions arrive through MainThread::post.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sl {

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };

struct ConsentFormError {
    int code = 0;
    std::string message;
};

using ConsentDone = std::function<void(std::optional<ConsentFormError>)>;

struct ConsentRequest {
    bool tagForUnderAgeOfConsent = false;
    bool debugGeographyEea = false;
    std::vector<std::string> testDeviceHashedIds;
};

class IConsentSdk {
public:
    virtual ~IConsentSdk() = default;
    virtual void requestInfoUpdate(const ConsentRequest& request, ConsentDone done) = 0;
    virtual void loadAndShowFormIfRequired(ConsentDone dismissed) = 0;
    virtual bool canRequestAds() const = 0;
    virtual ConsentStatus status() const = 0;
    virtual bool isFormAvailable() const = 0;
    virtual void loadForm(ConsentDone done) = 0;
    virtual void showPrivacyOptionsForm(ConsentDone done) = 0;
    virtual void reset() = 0;
};

class DesktopConsentSdk : public IConsentSdk, public std::enable_shared_from_this<DesktopConsentSdk> {
public:
    // Asks the player; `answer(true)` gives consent.
    using Presenter = std::function<void(std::function<void(bool agreed)> answer)>;

    explicit DesktopConsentSdk(std::optional<std::filesystem::path> file = std::nullopt);
    void setPresenter(Presenter p) { _presenter = std::move(p); }

    void requestInfoUpdate(const ConsentRequest& request, ConsentDone done) override;
    void loadAndShowFormIfRequired(ConsentDone dismissed) override;
    bool canRequestAds() const override { return _status == ConsentStatus::Obtained || _status == ConsentStatus::NotRequired; }
    ConsentStatus status() const override { return _status; }
    bool isFormAvailable() const override { return _infoUpdated; }
    void loadForm(ConsentDone done) override;
    void showPrivacyOptionsForm(ConsentDone done) override;
    void reset() override;

private:
    void ask(ConsentDone done);
    void store();
    void finish(ConsentDone done, std::optional<ConsentFormError> error = std::nullopt);

    std::optional<std::filesystem::path> _file;
    Presenter _presenter;
    ConsentStatus _status = ConsentStatus::Unknown;
    bool _answered = false;
    bool _infoUpdated = false;
};

// Scripted: the status after the update, whether a form shows and its result are the test's;
// answers at once unless `holdAnswers`, in which case the completions wait in `pending`.
class FakeConsentSdk : public IConsentSdk {
public:
    void requestInfoUpdate(const ConsentRequest& r, ConsentDone done) override {
        calls.push_back("requestInfoUpdate");
        lastRequest = r;
        answer(std::move(done), updateError);
    }
    void loadAndShowFormIfRequired(ConsentDone dismissed) override {
        calls.push_back("loadAndShowFormIfRequired");
        if (statusAfterForm) status_ = *statusAfterForm;
        answer(std::move(dismissed), formError);
    }
    bool canRequestAds() const override { return canRequest; }
    ConsentStatus status() const override { return status_; }
    bool isFormAvailable() const override { return formAvailable; }
    void loadForm(ConsentDone done) override {
        calls.push_back("loadForm");
        answer(std::move(done), formError);
    }
    void showPrivacyOptionsForm(ConsentDone done) override {
        calls.push_back("showPrivacyOptionsForm");
        answer(std::move(done), formError);
    }
    void reset() override { calls.push_back("reset"); }

    bool canRequest = true;
    bool formAvailable = true;
    ConsentStatus status_ = ConsentStatus::Obtained;
    std::optional<ConsentStatus> statusAfterForm;
    std::optional<ConsentFormError> updateError, formError;
    bool holdAnswers = false;
    std::vector<std::pair<ConsentDone, std::optional<ConsentFormError>>> pending;
    std::vector<std::string> calls;
    ConsentRequest lastRequest;

private:
    void answer(ConsentDone done, std::optional<ConsentFormError> e) {
        if (!done) return;
        if (holdAnswers)
            pending.push_back({std::move(done), e});
        else
            done(e);
    }
};

} // namespace sl
