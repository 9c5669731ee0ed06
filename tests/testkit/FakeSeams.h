#pragma once
// Recording fakes of the seams the board and the flows reach upward through. A test makes a
// FakeSeams, which installs all six for its lifetime and drops them (null objects again) when
// it goes. Every call is noted in `calls`, in order, in a short readable form
// ("interstitial main_click_play", "level_enter 0 1 0 Play 0", "initConsent"); the answers are
// the fields a test sets (a video ready or not, watched or not, held until the test answers).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Format.h"
#include "progress/seams/Seams.h"
#include "rules/BoardState.h"

namespace sl::test {

using CallLog = std::vector<std::string>;
// Where a fake notes each call.
using Note = std::function<void(std::string call)>;

class FakeAds : public IAdService {
public:
    explicit FakeAds(Note note) : _note(std::move(note)) {}

    bool videoReady = false;
    bool videoWatched = true;
    bool holdVideos = false;         // keep each video's `done` in pendingVideos
    bool holdInterstitials = false;  // keep each interstitial's callback in pendingInterstitials
    bool fullScreen = false;         // what fullScreenAdShowing answers
    std::vector<std::function<void(bool)>> pendingVideos;
    std::vector<std::function<void()>> pendingInterstitials;

    void init() override { _note("initAds"); }
    void showBanner() override { _note("showBanner"); }
    void hideBanner() override { _note("hideBanner"); }
    void checkShowInterstitial(std::function<void()> cb, const std::string& placement, bool ignore) override {
        _note("interstitial " + placement + (ignore ? " ignoreInterval" : ""));
        if (holdInterstitials) pendingInterstitials.push_back(std::move(cb));
        else if (cb) cb();
    }
    void showInterstitialFromBackGround() override { _note("interstitialFromBackground"); }
    bool isRVReady(RewardKind reward) override {
        _note(format("isRVReady {0}", static_cast<int>(reward)));
        return videoReady;
    }
    void showRewardVideo(RewardKind reward, std::function<void(bool)> done, const std::string& placement) override {
        _note(format("showRewardVideo {0} {1}", static_cast<int>(reward), placement));
        if (holdVideos) pendingVideos.push_back(std::move(done));
        else if (done) done(videoWatched);
    }
    void setNoAds(bool noAds) override { _note(format("setNoAds {0}", noAds ? 1 : 0)); }
    void removeAd() override { _note("removeAd"); }
    bool fullScreenAdShowing() override { return fullScreen; }

private:
    Note _note;
};

class FakeAnalytics : public IAnalytics {
public:
    explicit FakeAnalytics(Note note) : _note(std::move(note)) {}

    // The profile's records, typed.
    std::vector<std::string> customEvents;
    std::vector<ItemChangeEvent> itemChanges;

    void init() override { _note("initAnalytics"); }
    void checkRetentionEvent() override { _note("checkRetentionEvent"); }
    void log(const LogEvent& record) override {
        _note(record.brief());
        if (const auto* change = record.as<ItemChangeEvent>()) itemChanges.push_back(*change);
        if (const auto* custom = record.as<CustomEvent>()) customEvents.push_back(custom->name);
    }

private:
    Note _note;
};

class FakeConsent : public IConsent {
public:
    explicit FakeConsent(Note note) : _note(std::move(note)) {}

    bool holdConsent = false; // keep the consent's `done` in pendingConsent
    std::function<void()> pendingConsent;

    void init(std::function<void()> done) override {
        _note("initConsent");
        if (holdConsent) pendingConsent = std::move(done);
        else if (done) done();
    }
    void checkTracking(std::function<void()> done) override {
        _note("checkTracking");
        if (done) done();
    }
    bool privacyOptionsRequired = false;
    bool isPrivacyOptionsRequired() override { return privacyOptionsRequired; }
    void showPrivacyOptionsForm(std::function<void()> done) override {
        _note("showPrivacyOptionsForm");
        if (done) done();
    }

private:
    Note _note;
};

class FakeSocial : public ISocial {
public:
    explicit FakeSocial(Note note) : _note(std::move(note)) {}

    int initCode = 1;

    void init(std::function<void(int)> done) override {
        _note("initSocial");
        if (done) done(initCode);
    }
    // Notes the side of the board it was given and whether it is flipped.
    void share(const board::BoardState& board, bool flip, std::function<void()> onClose) override {
        _note(format("share {0}{1}", board.matrixLength(), flip ? " flip" : ""));
        if (onClose) onClose();
    }

private:
    Note _note;
};

class FakeRatingPrompts : public IRatingPrompts {
public:
    explicit FakeRatingPrompts(Note note) : _note(std::move(note)) {}
    void openRateUs() override { _note("openRateUs"); }
    void openLikeUs() override { _note("openLikeUs"); }

private:
    Note _note;
};

// Notes "purchase <id>"; answers `result` at once, or with `holdPurchases` keeps the answer
// in pendingPurchases for the test to give.
class FakePurchases : public IPurchases {
public:
    explicit FakePurchases(Note note) : _note(std::move(note)) {}

    PurchaseResult result = PurchaseResult::Granted;
    bool holdPurchases = false;
    std::vector<std::function<void(PurchaseResult)>> pendingPurchases;

    void purchase(const std::string& productId, std::function<void(PurchaseResult)> done) override {
        _note("purchase " + productId);
        if (holdPurchases) pendingPurchases.push_back(std::move(done));
        else if (done) done(result);
    }

private:
    Note _note;
};

// Installs the six fakes for its lifetime, all noting into one log.
class FakeSeams {
public:
    explicit FakeSeams(CallLog& calls)
        : ads(std::make_shared<FakeAds>(noteInto(calls))), analytics(std::make_shared<FakeAnalytics>(noteInto(calls))),
          consent(std::make_shared<FakeConsent>(noteInto(calls))), social(std::make_shared<FakeSocial>(noteInto(calls))),
          ratingPrompts(std::make_shared<FakeRatingPrompts>(noteInto(calls))),
          purchases(std::make_shared<FakePurchases>(noteInto(calls))) {
        install();
    }
    // Puts these fakes in the current context's seams (again, after a relaunch).
    void install() {
        Seams::reset();
        Seams::setAds(ads);
        Seams::setAnalytics(analytics);
        Seams::setConsent(consent);
        Seams::setSocial(social);
        Seams::setRatingPrompts(ratingPrompts);
        Seams::setPurchases(purchases);
    }
    ~FakeSeams() { Seams::reset(); }
    FakeSeams(const FakeSeams&) = delete;
    FakeSeams& operator=(const FakeSeams&) = delete;

    std::shared_ptr<FakeAds> ads;
    std::shared_ptr<FakeAnalytics> analytics;
    std::shared_ptr<FakeConsent> consent;
    std::shared_ptr<FakeSocial> social;
    std::shared_ptr<FakeRatingPrompts> ratingPrompts;
    std::shared_ptr<FakePurchases> purchases;
    // Runs as each call is noted, before it is answered: a test looks at the world at that moment.
    std::function<void(const std::string& call)> probe;

private:
    Note noteInto(CallLog& calls) {
        return [this, &calls](std::string call) {
            if (probe) probe(call);
            calls.push_back(std::move(call));
        };
    }
};

} // namespace sl::test
