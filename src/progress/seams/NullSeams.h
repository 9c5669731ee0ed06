#pragma once
// What each seam does while nothing is installed: the least that keeps the game going. No ad is
// ever shown (an interstitial request goes straight on, a video is never ready and counts as not
// watched), analytics records are only logged, consent and social answer at once (no privacy
// options), the rating prompts only log, a purchase fails at once, the home page's daily and
// activity parts show nothing beyond what the activity manager answers, and a store grant opens
// no reward popup. A bought "noads" still switches the ads off.
#include "progress/seams/IAdService.h"
#include "progress/seams/IAnalytics.h"
#include "progress/seams/IConsent.h"
#include "progress/seams/IHomeParts.h"
#include "progress/seams/IPurchases.h"
#include "progress/seams/IRatingPrompts.h"
#include "progress/seams/IStoreScreens.h"
#include "progress/seams/ISocial.h"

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
    // Still stored and raised: a bought "noads" must not be lost for want of an ad layer.
    void removeAd() override;
    bool fullScreenAdShowing() override { return false; }
};

// Each record becomes its log line.
class NullAnalytics : public IAnalytics {
public:
    void init() override;
    void checkRetentionEvent() override;
    void log(const LogEvent& record) override;
};

class NullConsent : public IConsent {
public:
    void init(std::function<void()> done) override {
        if (done) done();
    }
    void checkTracking(std::function<void()> done) override {
        if (done) done();
    }
    bool isPrivacyOptionsRequired() override { return false; }
    void showPrivacyOptionsForm(std::function<void()> done) override {
        if (done) done();
    }
};

class NullSocial : public ISocial {
public:
    void init(std::function<void(int)> done) override {
        if (done) done(1);
    }
    void share(const board::BoardState&, bool, std::function<void()> onClose) override {
        if (onClose) onClose();
    }
};

class NullRatingPrompts : public IRatingPrompts {
public:
    void openRateUs() override;
    void openLikeUs() override;
};

class NullPurchases : public IPurchases {
public:
    void purchase(const std::string& productId, std::function<void(PurchaseResult)> done) override;
};

class NullDailyPart : public IDailyPart {
public:
    void initDailyTab() override {}
    void initDailyHomeItem() override {}
    void openTrophies() override;
    void hideDailySelectItem() override;
    std::optional<Vec3> dailySelectedDayPosition() override { return std::nullopt; }
};

// Without the post-card screens no popup can show, so none is taken as shown.
class NullActivityPart : public IActivityPart {
public:
    bool checkActivityPopStart() override { return false; }
    void checkActivityPopEnd() override {}
    Node* createActivityHomeItem(int, Node*) override { return nullptr; }
    SpriteRef postCardBackground() override { return {}; }
};

class NullStoreScreens : public IStoreScreens {
public:
    void openReward(const std::vector<Item>& rewards, const std::string& productId) override;
};

} // namespace sl
