/*
 * Answers ad, analytics and rating-prompt calls with little more than log lines. Requests that
 * carry a callback finish it inside the same call, so the flow that asked goes on without waiting.
 * Each analytics record reaches the log overload for its struct, which turns it into one text line
 * and keeps nothing. No state is held between calls, so they may come in any order.
 */
#include "progress/seams/NullSeams.h"

#include "platform/core/Format.h"
#include "platform/core/Log.h"

namespace sl {

void NullAdService::init() { Log::info("[AdManager] init"); }

// The callback runs before this returns, so the caller must already have set up whatever the
// callback relies on.
void NullAdService::checkShowInterstitial(std::function<void()> callback, const std::string& placement, bool) {
    Log::info("[Inter Ad] " + placement + ": none shown");
    // Calling an empty std::function would throw, so the check lets a caller pass none.
    if (callback) callback();
}

void NullAdService::showRewardVideo(RewardKind, std::function<void(bool)> done, const std::string&) {
    if (done) done(false);
}

void NullAnalytics::init() { Log::info("[GameController] analytics: recorded locally"); }

void NullAnalytics::checkRetentionEvent() { Log::info("[LogManager] checkRetentionEvent"); }

// Placeholders are filled by position, so text and arguments must change together. The record's
// info is left out of the line.
void NullAnalytics::log(const LevelEnterEvent& e) {
    Log::info(format("[LogManager] level_enter id={0} difficult={1} type={2} enter={3} time={4}", e.levelId,
                     e.difficult, e.levelType, e.enterType, e.seconds));
}

void NullAnalytics::log(const LevelCompleteEvent& e) {
    Log::info(format("[LogManager] level_complete id={0} type={1} time={2} difficult={3} level={4} hints={5}",
                     e.levelId, e.levelType, e.seconds, e.difficult, e.difficultLevel, e.hints));
}

void NullAnalytics::log(const DailyChallengeEnterEvent& e) {
    Log::info(format("[LogManager] daily_challenge_enter {0} difficult={1} enter={2} time={3}", e.dayKey,
                     e.difficult, e.enterType, e.seconds));
}

// Activity 2, page 1, level 5 is written as 2_1_5, and the flag as 1 or 0.
void NullAnalytics::log(const PostCardPlayEvent& e) {
    Log::info(format("[LogManager] post_card_play {0}_{1}_{2} difficult={3} new={4} time={5}", e.activityId, e.page,
                     e.level, e.difficult, e.isNew ? 1 : 0, e.seconds));
}

void NullAnalytics::log(const PostCardWinEvent& e) {
    Log::info(format("[LogManager] post_card_win {0}_{1}_{2} difficult={3} time={4}", e.activityId, e.page, e.level,
                     e.difficult, e.seconds));
}

void NullAnalytics::log(const EndlessEnterEvent& e) {
    Log::info(format("[LogManager] endless_enter stage={0} score={1} difficult={2} new={3} time={4}", e.stage,
                     e.score, e.difficult, e.isNew ? 1 : 0, e.seconds));
}

void NullAnalytics::log(const LevelResetEvent& e) {
    Log::info(format("[LogManager] level_reset level={0} difficult={1} type={2}", e.levelId, e.difficult,
                     e.levelType));
}

void NullAnalytics::log(const LevelPropEvent& e) {
    Log::info(format("[LogManager] level_prop id={0} prop={1} type={2} difficult={3}", e.levelId, e.propId,
                     e.levelType, e.difficult));
}

// With leftNum counted after the change, spending one of three gives left=2 change=-1.
void NullAnalytics::log(const ItemChangeEvent& e) {
    Log::info(format("[ProfileManager] item_change {0} {1} left={2} change={3} param={4}", e.itemType, e.reason,
                     e.leftNum, e.changeNum, e.param));
}

void NullAnalytics::log(const CustomEvent& e) { Log::info("[ProfileManager] event " + e.name); }

void NullStore::openRateUs() { Log::info("[Result] the rate-us prompt is not available yet"); }
void NullStore::openLikeUs() { Log::info("[Result] the like-us prompt is not available yet"); }

} // namespace sl
