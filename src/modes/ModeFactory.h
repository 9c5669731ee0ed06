#pragma once
// ModeFactory: makes the game's modes for any screen that starts boards (the main screen, the
// daily calendar, the post-card screen): a screen hands it to the board as its modes.
#include "board/IModeSource.h"

namespace sl {

class ModeFactory : public IModeSource {
public:
    std::shared_ptr<GameMode> classicMode() override;
    std::shared_ptr<GameMode> dailyChallengeMode(const std::string& dailyKey, int64_t dateTime) override;
    std::shared_ptr<GameMode> postCardMode(int activityId, const std::string& activityName, int page, int levelIndex,
                                           int difficult) override;
    std::shared_ptr<GameMode> endlessMode() override;
    std::shared_ptr<GameMode> tutorialMode() override;
};

} // namespace sl
