#pragma once
// The difficulty chooser of the home page. The choice is read only once the popup is gone
// (HideOver), so the board starts after the chooser has left the screen; closing it any other
// way, the back key included, chooses nothing.
#include <functional>

#include "foundation/ui/UIPopupBase.h"

namespace sl {

class GameSelectController : public UIPopupBase {
public:
    // 0 nothing chosen, 1..4 the difficulty.
    int difficultType = 0;

    // `onChosen` gets the difficulty chosen, once the popup is gone; nothing when none was.
    static GameSelectController* createAndPopup(std::function<void(int difficult)> onChosen);

    void Open(const UIArgs& args) override;
    void Close() override;
    void HideOver() override;

    void onClickEasy() { choose(1); }
    void onClickMedium() { choose(2); }
    void onClickHard() { choose(3); }
    void onClickExpert() { choose(4); }
    void onClose() { Close(); }
    void onClickRestart() { Close(); }

    std::string typeName() const override { return "GameSelectController"; }

private:
    void choose(int difficult);
    std::function<void(int)> _onChosen;
    bool _closing = false;
};

} // namespace sl
