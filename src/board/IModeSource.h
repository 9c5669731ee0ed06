#pragma once
// The game's modes as the board may ask for them: the main screen above the board makes them
// (GameController). An entry point of MathController asks its main screen for the mode it
// starts, and takes the plain GameMode when the main screen offers none.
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
