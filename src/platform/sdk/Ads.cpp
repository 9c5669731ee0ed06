/*
 * Plays an ad network on the desktop: loading marks a unit ready, showing spends that mark, and
 * closing the placeholder loads the unit again. Each of these steps reaches the listener through
 * report(), which posts it instead of calling straight away. Both full-screen kinds share one set
 * of ready marks and one presenter, while the banner is just a flag.
 */
#include "platform/sdk/Ads.h"

#include "platform/core/Log.h"
#include "platform/core/MainThread.h"

namespace sl {

namespace {
AdEvent ev(AdEventKind kind, const std::string& unit, const std::string& placement = "", const std::string& message = "") {
    AdEvent e;
    e.kind = kind;
    e.adUnitId = unit;
    e.placement = placement;
    e.message = message;
    return e;
}
} // namespace

void DesktopAdsSdk::initialize(AdListener listener) {
    _listener = std::move(listener);
    Log::info("[Ads] desktop stand-in ready");
}

// weak_from_this() works only while a shared_ptr owns this object; without one the pointer is
// empty and the report is dropped.
void DesktopAdsSdk::report(AdEvent e) {
    // Reports wait for the next frame; a stand-in dropped meanwhile reports nothing.
    std::weak_ptr<DesktopAdsSdk> weak = weak_from_this();
    MainThread::post([weak, e] {
        // The listener is looked up on delivery, so one set after the post still gets the report.
        if (auto self = weak.lock(); self && self->_listener) self->_listener(e);
    });
}

void DesktopAdsSdk::present(const std::string& kind, const std::string& placement, std::function<void()> closed) {
    Log::info("[Ads] " + kind + " placeholder for " + placement);
    if (_presenter)
        _presenter(kind, placement, std::move(closed));
    else
        closed();
}

void DesktopAdsSdk::loadRewarded(const std::string& id) {
    _ready.insert("r:" + id);
    report(ev(AdEventKind::RewardedLoaded, id));
}

void DesktopAdsSdk::showRewarded(const std::string& id, const std::string& placement) {
    // erase() returns the number of marks removed, so one call both tests readiness and spends it;
    // a second show before the reload fails.
    if (!_ready.erase("r:" + id)) {
        report(ev(AdEventKind::RewardedShowFailed, id, placement, "no ad loaded"));
        return;
    }
    report(ev(AdEventKind::RewardedShown, id, placement));
    // Without a presenter this runs inside present(): one show then posts Shown, Reward, Hidden
    // and Loaded in that order, and the unit is ready again on return.
    present("rewarded", placement, [this, id, placement] {
        report(ev(AdEventKind::RewardedReward, id, placement));
        report(ev(AdEventKind::RewardedHidden, id, placement));
        loadRewarded(id);
    });
}

void DesktopAdsSdk::loadInterstitial(const std::string& id) {
    // The prefix keeps this mark apart from that of a rewarded unit with the same id.
    _ready.insert("i:" + id);
    report(ev(AdEventKind::InterstitialLoaded, id));
}

void DesktopAdsSdk::showInterstitial(const std::string& id, const std::string& placement) {
    if (!_ready.erase("i:" + id)) {
        report(ev(AdEventKind::InterstitialShowFailed, id, placement, "no ad loaded"));
        return;
    }
    report(ev(AdEventKind::InterstitialShown, id, placement));
    present("interstitial", placement, [this, id, placement] {
        report(ev(AdEventKind::InterstitialHidden, id, placement));
        loadInterstitial(id);
    });
}

void DesktopAdsSdk::showBanner(const std::string& id) {
    if (!_banner) Log::info("[Ads] banner shown: " + id);
    _banner = true;
}

void DesktopAdsSdk::hideBanner() {
    if (_banner) Log::info("[Ads] banner hidden");
    _banner = false;
}

} // namespace sl
