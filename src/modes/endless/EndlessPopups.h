#pragma once
// The endless-mode popups as far as the main screen and the board open them so far. Until their
// screens exist, opening one is logged and behaves as if the player closed it: the continue
// question's callback runs only on an answer, so it does not run.
#include <functional>

namespace sl {

class EndlessContinueController {
public:
    // callback(true) continues the run, callback(false) asks for a new one.
    static EndlessContinueController* createAndPopup(std::function<void(bool)> callback);
};

class EndlessDesController {
public:
    static EndlessDesController* createAndPopup();
};

} // namespace sl
