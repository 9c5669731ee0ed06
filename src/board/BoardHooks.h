#pragma once
// What the board asks of managers that sit above it or come later (profile, daily progress,
// analytics, ads); what its flow decides is its GameMode's. Each hook starts with the least
// behaviour: a log line, a neutral answer, or running the caller's callback at once. The layers that own
// those managers install the real calls; tests install recorders.
#include <functional>
#include <string>

namespace sl {

struct BoardHooks {
    // Interface sounds ("number_click", "number_fly", "button").
    std::function<void(const std::string& name)> playSound;
    // Classic wins so far at a difficulty (picks the level-table entry).
    std::function<int(int difficulty)> levelByDifficult;
    // The daily progress figure reported with each daily save.
    std::function<void(const std::string& dayKey, int progress)> updateDailyProgress;
    // "level_reset" with the level id, difficulty and level type.
    std::function<void(int levelId, int difficulty, int levelType)> logLevelReset;
    // The profile's hint count, shown on the hint button's badge.
    std::function<int()> hintCount;
    // True while a full-screen video covers the game: on a phone the game does not run under it,
    // so its clock does not either.
    std::function<bool()> clockHeld;

    // --- hints ---
    // ProfileManager.addHintCount(count, reason, param).
    std::function<void(int count, const std::string& reason, const std::string& param)> addHintCount;
    // AdManager.isRVReady and showRewardVideo (reward kinds: Tips 1, Revive 6, DailyChallenge 7);
    // `done` may run with true and later with false: only true grants.
    std::function<bool(int reward)> isRVReady;
    std::function<void(int reward, std::function<void(bool watched)> done, const std::string& placement)>
        showRewardVideo;
    // "level_prop" with the level id, the prop id, the level type and the difficulty.
    std::function<void(const std::string& levelId, int propId, int levelType, int difficult)> logLevelProp;

    static BoardHooks& get();
    // Back to the least behaviour.
    static void reset();
};

} // namespace sl
