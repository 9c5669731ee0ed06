#pragma once
// The ad-mediation SDK as the game's ad adapter sees it: ad units load, report readiness, show
// and report back through one listener. Desktop: every unit is ready at once; a shown ad is a
// placeholder that a presenter (the app's window) may draw with a countdown and a close button;
// without one it closes at once. Every report arrives through MainThread::post, like an SDK's.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace sl {

enum class AdEventKind {
    RewardedLoaded,
    RewardedLoadFailed,
    RewardedShown,
    RewardedShowFailed,
    RewardedReward, // the reward was earned
    RewardedHidden,
    InterstitialLoaded,
    InterstitialLoadFailed,
    InterstitialShown,
    InterstitialShowFailed,
    InterstitialHidden,
    RevenuePaid,
};

struct AdEvent {
    AdEventKind kind = AdEventKind::RewardedLoaded;
    std::string adUnitId;
    std::string placement;
    std::string message;     // failures
    std::string networkName; // revenue
    std::string format;      // revenue: "REWARDED", "INTER", "BANNER"
    double revenue = 0;
};

using AdListener = std::function<void(const AdEvent&)>;

class IAdsSdk {
public:
    virtual ~IAdsSdk() = default;
    virtual void initialize(AdListener listener) = 0;
    virtual void loadRewarded(const std::string& adUnitId) = 0;
    virtual bool isRewardedReady(const std::string& adUnitId) const = 0;
    virtual void showRewarded(const std::string& adUnitId, const std::string& placement) = 0;
    virtual void loadInterstitial(const std::string& adUnitId) = 0;
    virtual bool isInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void showInterstitial(const std::string& adUnitId, const std::string& placement) = 0;
    virtual void showBanner(const std::string& adUnitId) = 0;
    virtual void hideBanner() = 0;
    virtual bool isBannerShown() const = 0;
};

class DesktopAdsSdk : public IAdsSdk, public std::enable_shared_from_this<DesktopAdsSdk> {
public:
    // Draws the placeholder of a full-screen ad ("rewarded" or "interstitial") and calls
    // `closed` when the player closes it (after its countdown).
    using Presenter =
        std::function<void(const std::string& kind, const std::string& placement, std::function<void()> closed)>;
    void setPresenter(Presenter presenter) { _presenter = std::move(presenter); }

    void initialize(AdListener listener) override;
    void loadRewarded(const std::string& adUnitId) override;
    bool isRewardedReady(const std::string& adUnitId) const override { return _ready.count("r:" + adUnitId) > 0; }
    void showRewarded(const std::string& adUnitId, const std::string& placement) override;
    void loadInterstitial(const std::string& adUnitId) override;
    bool isInterstitialReady(const std::string& adUnitId) const override { return _ready.count("i:" + adUnitId) > 0; }
    void showInterstitial(const std::string& adUnitId, const std::string& placement) override;
    void showBanner(const std::string& adUnitId) override;
    void hideBanner() override;
    bool isBannerShown() const override { return _banner; }

private:
    void report(AdEvent e);
    void present(const std::string& kind, const std::string& placement, std::function<void()> closed);

    AdListener _listener;
    Presenter _presenter;
    std::set<std::string> _ready;
    bool _banner = false;
};

// Scripted for tests: units are ready when the test says, every call is recorded, and the test
// sends the SDK's reports with emit().
class FakeAdsSdk : public IAdsSdk {
public:
    void initialize(AdListener listener) override {
        _listener = std::move(listener);
        calls.push_back("initialize");
    }
    void loadRewarded(const std::string& id) override { calls.push_back("loadRewarded " + id); }
    bool isRewardedReady(const std::string& id) const override { return rewardedReady.count(id) > 0; }
    void showRewarded(const std::string& id, const std::string& placement) override {
        calls.push_back("showRewarded " + id + " " + placement);
    }
    void loadInterstitial(const std::string& id) override { calls.push_back("loadInterstitial " + id); }
    bool isInterstitialReady(const std::string& id) const override { return interstitialReady.count(id) > 0; }
    void showInterstitial(const std::string& id, const std::string& placement) override {
        calls.push_back("showInterstitial " + id + " " + placement);
    }
    void showBanner(const std::string& id) override {
        banner = true;
        calls.push_back("showBanner " + id);
    }
    void hideBanner() override {
        banner = false;
        calls.push_back("hideBanner");
    }
    bool isBannerShown() const override { return banner; }

    // Delivers a report at once; false when nothing listens yet.
    bool emit(const AdEvent& e) {
        if (!_listener) return false;
        _listener(e);
        return true;
    }

    std::set<std::string> rewardedReady, interstitialReady;
    std::vector<std::string> calls;
    bool banner = false;

private:
    AdListener _listener;
};

} // namespace sl
