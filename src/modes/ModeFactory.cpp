/*
 * Every call builds a new mode object and the factory keeps none, so a mode's lives, flags and
 * counters start afresh with each board it is asked for.
 */
#include "modes/ModeFactory.h"

#include "modes/ClassicMode.h"
#include "modes/DailyChallengeMode.h"
#include "modes/EndlessMode.h"
#include "modes/PostCardMode.h"
#include "modes/TutorialMode.h"

namespace sl {

std::shared_ptr<GameMode> ModeFactory::classicMode() { return std::make_shared<ClassicMode>(); }

std::shared_ptr<GameMode> ModeFactory::dailyChallengeMode(const std::string& dailyKey, int64_t dateTime) {
    return std::make_shared<DailyChallengeMode>(dailyKey, dateTime);
}

// The order is the constructor's own: activityId, page, levelIndex and difficult are all ints, so
// two swapped ones would still compile.
std::shared_ptr<GameMode> ModeFactory::postCardMode(int activityId, const std::string& activityName, int page,
                                                    int levelIndex, int difficult) {
    return std::make_shared<PostCardMode>(activityId, activityName, page, levelIndex, difficult);
}

std::shared_ptr<GameMode> ModeFactory::endlessMode() { return std::make_shared<EndlessMode>(); }

std::shared_ptr<GameMode> ModeFactory::tutorialMode() { return std::make_shared<TutorialMode>(); }

} // namespace sl
