#pragma once
// The pause popup of a board: the auto-check switch, home, retry and continue. Nothing in the
// game opens it.
#include "board/IBoardScreen.h"
#include "foundation/ui/UIPopupBase.h"

namespace sl {

class PausedController : public UIPopupBase {
public:
    static constexpr const char* AutoHintKey = "AutoHintFlag";

    Ref<Node> hintSelect;

    // Arguments: the board's screen (a BoardScreenRef), whether the board is a daily challenge.
    void Open(const UIArgs& args) override;
    void onClickAutoHint();
    void onMain();
    void onRetry() { Close(); }
    void onContinue() { Close(); }
    void onClose() { Close(); }
    void refreshHint();

    std::string typeName() const override { return "PausedController"; }

private:
    BoardScreenRef _gameController;
    bool _isDailyChallenge = false;
};

} // namespace sl
