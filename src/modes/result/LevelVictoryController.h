#pragma once
// A victory popup that the game keeps but never opens: once its show animation has ended it
// puts the "Rabbit" figure of the main pack under animNode, plays its "open" once with a
// shower of confetti, and 2.6 s later hides itself (mask left in place).
#include <string>

#include "board/IBoardScreen.h"
#include "foundation/ui/UIPopupBase.h"

namespace sl {

class LevelVictoryController : public UIPopupBase {
public:
    static constexpr float HideDelay = 2.6f;

    Ref<Node> animNode;

    static LevelVictoryController* createAndPopup(BoardScreenRef gameController, int level, bool daily,
                                                  int64_t dateTime);

    void Open(const UIArgs& args) override;
    void ShowOver() override;

    int level() const { return _level; }
    bool isDaily() const { return _daily; }
    std::string typeName() const override { return "LevelVictoryController"; }

private:
    BoardScreenRef _gameController;
    int _level = 0;
    bool _daily = false;
    int64_t _dateTime = 0;
    bool _shown = false;
};

} // namespace sl
