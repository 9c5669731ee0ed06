#pragma once
// The game's modes as a screen that starts boards makes them (the mode factory above the
// board). A board's named entry points ask the screen they were given for the mode they start.
#include <cstdint>
#include <memory>
#include <string>

#include "board/GameMode.h"

namespace sl {

class IModeSource {
public:
    virtual ~IModeSource() = default;
    virtual std::shared_ptr<GameMode> classicMode() = 0;
    virtual std::shared_ptr<GameMode> dailyChallengeMode(const std::string& dailyKey, int64_t dateTime) = 0;
    virtual std::shared_ptr<GameMode> postCardMode(int activityId, const std::string& activityName, int page,
                                                   int levelIndex, int difficult) = 0;
    virtual std::shared_ptr<GameMode> endlessMode() = 0;
    virtual std::shared_ptr<GameMode> tutorialMode() = 0;
};

} // namespace sl
