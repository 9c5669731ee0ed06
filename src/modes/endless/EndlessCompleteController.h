#pragma once
// The run's final result: its stage and score beside the best ever, shown before the run is
// cleared at opening (a later launch finds no run to continue). New game and Home answer at the
// press, once, before the popup closes. The back key does nothing here.
#include <functional>

#include "foundation/ui/UIPopupBase.h"
#include "platform/ui/Text.h"

namespace sl {

class EndlessCompleteController : public UIPopupBase {
public:
    Ref<Text> stageLabel, scoreLabel, bestStageLabel, bestScoreLabel;

    // callback(true) a new run, callback(false) home.
    static EndlessCompleteController* createAndPopup(std::function<void(bool)> callback);

    void Open(const UIArgs& args) override;
    void ShowOver() override;
    void onClickNewGame();
    void onClickHome();

    std::string typeName() const override { return "EndlessCompleteController"; }

private:
    void answer(bool newGame);
    std::function<void(bool)> _callback;
    bool _answered = false;
};

} // namespace sl
