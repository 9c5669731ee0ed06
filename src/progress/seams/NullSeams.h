#pragma once
// What each seam does while nothing is installed: the least that keeps the game going. No ad is
// ever shown (an interstitial request goes straight on, a video is never ready and counts as not
// watched), analytics records are only logged, consent and social answer at once, and the rating
// prompts only log.
#include "progress/seams/IAdService.h"
#include "progress/seams/IAnalytics.h"
#include "progress/seams/IConsent.h"
#include "progress/seams/ISocial.h"
#include "progress/seams/IStore.h"

namespace sl {

class NullAdService : public IAdService {
public:
    void init() override;
    void showBanner() override {}
    void hideBanner() override {}
    void checkShowInterstitial(std::function<void()> callback, const std::string& placement,
                               bool ignoreInterval) override;
    void showInterstitialFromBackGround() override {}
    bool isRVReady(RewardKind) override { return false; }
    void showRewardVideo(RewardKind reward, std::function<void(bool)> done, const std::string& placement) override;
    void setNoAds(bool) override {}
    bool fullScreenAdShowing() override { return false; }
};

// Each record becomes one log line; the services layer uses the same lines for the records it
// does not report yet.
class NullAnalytics : public IAnalytics {
public:
    void init() override;
    void checkRetentionEvent() override;
    void log(const LevelEnterEvent& e) override;
    void log(const LevelCompleteEvent& e) override;
    void log(const DailyChallengeEnterEvent& e) override;
    void log(const PostCardPlayEvent& e) override;
    void log(const PostCardWinEvent& e) override;
    void log(const EndlessEnterEvent& e) override;
    void log(const LevelResetEvent& e) override;
    void log(const LevelPropEvent& e) override;
    void log(const ItemChangeEvent& e) override;
    void log(const CustomEvent& e) override;
};

class NullConsent : public IConsent {
public:
    void init(std::function<void()> done) override {
        if (done) done();
    }
    void checkTracking(std::function<void()> done) override {
        if (done) done();
    }
};

class NullSocial : public ISocial {
public:
    void init(std::function<void(int)> done) override {
        if (done) done(1);
    }
    void share(std::function<void()> onClose) override {
        if (onClose) onClose();
    }
};

class NullStore : public IStore {
public:
    void openRateUs() override;
    void openLikeUs() override;
};

} // namespace sl
