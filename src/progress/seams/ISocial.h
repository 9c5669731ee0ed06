#pragma once
// The social SDK and the share sheet.
#include <functional>

namespace sl {

namespace board {
class BoardState;
}

class ISocial {
public:
    virtual ~ISocial() = default;

    // `done` gets 1 when the SDK started, 2 when it failed.
    virtual void init(std::function<void(int code)> done) = 0;
    // Shares the game with a picture of the board as it stands (`flip` as the board shows it);
    // `onClose` runs when the share screen has gone.
    virtual void share(const board::BoardState& board, bool flip, std::function<void()> onClose) = 0;
};

} // namespace sl
