/*
 * Builds a table of callable slots with default behaviour and keeps the single instance in use.
 * get() creates it on first use and returns a reference, so a slot assigned through it serves
 * later callers until reset() restores the whole table.
 */
#include "modes/result/ResultHooks.h"

#include "modes/game/GameController.h"
#include "platform/core/Log.h"

namespace sl {

namespace {

ResultHooks defaults() {
    ResultHooks h;
    h.checkShowInterstitial = [](ResultHooks::Action callback, const std::string& placement, bool) {
        Log::info("[Inter Ad] no ad manager; " + placement + " goes on");
        // Calling an empty std::function throws, so a request without a callback has to be tested
        // for.
        if (callback) callback();
    };
    h.isRVReady = [](int) { return true; };
    h.showRewardVideo = [](int, std::function<void(bool)> done, const std::string&) {
        Log::info("[RewardAd] no ad manager; the video counts as watched");
        // The result arrives before showRewardVideo returns, so a caller must have its state ready
        // before asking.
        if (done) done(true);
    };
    h.rateUsThresholds = [] { return std::array<int, 3>{5, 25, 55}; };
    h.openRateUs = [] { Log::info("[Result] the rate-us prompt is not available yet"); };
    h.openLikeUs = [] { Log::info("[Result] the like-us prompt is not available yet"); };
    h.onHome = [](GameController* gc) {
        if (gc) gc->onHome();
        else Log::warning("[Result] onHome: no main screen");
    };
    h.hideMergeMain = [](GameController* gc) {
        if (gc) gc->hideMergeMain();
        else Log::warning("[Result] hideMergeMain: no main screen");
    };
    h.onClickDailyChallenge = [](GameController* gc) {
        if (gc) gc->onClickDailyChallenge();
        else Log::warning("[Result] onClickDailyChallenge: no main screen");
    };
    h.hideDailySelectItem = [] { Log::info("[Result] the daily tab is not available yet"); };
    h.dailySelectedDayPosition = [] { return std::optional<Vec3>(); };
    h.postCardBackground = [] { return SpriteRef{}; };
    return h;
}

} // namespace

ResultHooks& ResultHooks::get() {
    static ResultHooks h = defaults();
    return h;
}

// Assigns into the existing object, so references obtained earlier from get() stay valid and see
// the defaults.
void ResultHooks::reset() { get() = defaults(); }

} // namespace sl
