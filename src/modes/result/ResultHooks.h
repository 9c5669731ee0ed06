#pragma once
// What the result screens and the waiting popups ask of managers above the board (ads, the
// rating prompts, the profile's thresholds, the daily tab, post-card activities) and of the
// main screen. Every slot starts with the least behaviour: an interstitial request runs its
// callback at once, a rewarded video is ready and reports success at once, the prompts only
// log, and the main-screen slots call GameController's own operations. The services layer
// installs the real managers; tests install recorders.
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "foundation/look/SpriteRef.h"
#include "platform/core/Math.h"

namespace sl {

class GameController;

struct ResultHooks {
    using Action = std::function<void()>;
    // The rewarded-video kinds these popups ask for (the ad manager's RewardAdType numbers).
    enum Reward : int { Tips = 1, Revive = 6, DailyChallenge = 7 };

    // --- advertising ---
    // AdManager.checkShowInterstitial: shows one when the policy allows, then runs `callback`.
    std::function<void(Action callback, const std::string& placement, bool ignoreInterval)> checkShowInterstitial;
    // AdManager.isRVReady.
    std::function<bool(int reward)> isRVReady;
    // AdManager.showRewardVideo; `done` gets true when the video was watched to the end.
    std::function<void(int reward, std::function<void(bool watched)> done, const std::string& placement)>
        showRewardVideo;

    // --- rating prompts ---
    // ProfileManager.rateUsShow1..3 (remote configuration may change them).
    std::function<std::array<int, 3>()> rateUsThresholds;
    Action openRateUs; // RateusController.createAndPopup, no callback
    Action openLikeUs; // LikeusController.createAndPopup, no callback

    // --- the main screen; a null controller only logs ---
    std::function<void(GameController* gc)> onHome;
    std::function<void(GameController* gc)> hideMergeMain;
    std::function<void(GameController* gc)> onClickDailyChallenge;

    // --- the daily tab ---
    Action hideDailySelectItem; // DailyChallengeController.hideSelectItem
    // World position of the daily tab's selected day cell; none keeps the coin where it rose to.
    std::function<std::optional<Vec3>()> dailySelectedDayPosition;

    // --- post-card activities ---
    // The open activity's sprite "background", or an empty one.
    std::function<SpriteRef()> postCardBackground;

    static ResultHooks& get();
    // Back to the least behaviour.
    static void reset();
};

} // namespace sl
