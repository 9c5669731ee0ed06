#pragma once
// The rate-us, like-us and share popups as far as the result screen and the board open them so
// far. Until their screens exist, each behaves as opened and closed at once without an answer:
// the callback runs (a paused board resumes), nothing is stored and no event is sent.
#include <functional>

namespace sl {

namespace board {
class BoardState;
}

class RateusController {
public:
    static RateusController* createAndPopup(std::function<void()> callback);
};

class LikeusController {
public:
    static LikeusController* createAndPopup(std::function<void()> callback);
};

class ShareController {
public:
    // Draws the board's cells as they stand, the blanks' numbers hidden.
    static ShareController* createAndPopup(const board::BoardState& board, bool flip, std::function<void()> callback);
};

} // namespace sl
