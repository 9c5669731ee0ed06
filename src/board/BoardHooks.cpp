/*
 * Holds one process-wide table of callbacks, filled on first use with defaults that log, give a
 * neutral answer or play a sound, so the board can run without the managers above it. Other layers
 * replace single entries through get().
 */
#include "board/BoardHooks.h"

#include "foundation/look/AudioManager.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"

namespace sl {

namespace {
BoardHooks defaults() {
    BoardHooks h;
    h.playSound = [](const std::string& name) { AudioManager::Instance().playSound(name); };
    h.levelByDifficult = [](int) { return 0; };
    h.updateDailyProgress = [](const std::string& key, int progress) {
        Log::info(format("[MathController] daily progress {0}: {1}", key, progress));
    };
    h.logLevelReset = [](int levelId, int difficulty, int levelType) {
        Log::info(format("[LogManager] level_reset level={0} difficult={1} type={2}", levelId, difficulty, levelType));
    };
    h.hintCount = [] { return 0; };
    h.addHintCount = [](int count, const std::string& reason, const std::string&) {
        Log::info(format("[ProfileManager] hints {0} ({1})", count, reason));
    };
    h.isRVReady = [](int) { return false; };
    // Reports at once that no video was watched, so a caller waiting for the callback goes on
    // without a reward.
    h.showRewardVideo = [](int, std::function<void(bool)> done, const std::string&) {
        if (done) done(false);
    };
    h.logLevelProp = [](const std::string& levelId, int propId, int levelType, int difficult) {
        Log::info(format("[LogManager] level_prop id={0} prop={1} type={2} difficult={3}", levelId, propId, levelType,
                         difficult));
    };
    return h;
}
} // namespace

BoardHooks& BoardHooks::get() {
    static BoardHooks hooks = defaults();
    return hooks;
}

// Assigns into the same object, so references taken from get() stay valid while installed hooks
// are dropped.
void BoardHooks::reset() { get() = defaults(); }

} // namespace sl
