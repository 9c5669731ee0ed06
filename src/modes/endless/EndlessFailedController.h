#pragma once
// A wrong submit with lives left: continue on the same board or give up the run. The answer
// reaches the board when the popup is destroyed after its close animation; the first choice
// stands. The back key does nothing here.
#include <functional>

#include "foundation/ui/UIPopupBase.h"
#include "platform/ui/Text.h"

namespace sl {

class EndlessFailedController : public UIPopupBase {
public:
    Ref<Text> stageLabel, scoreLabel;

    // callback(true) continues, callback(false) gives up.
    static EndlessFailedController* createAndPopup(std::function<void(bool)> callback);

    void Open(const UIArgs& args) override;
    void DestroySelf() override;
    void onClickContinue();
    void onClickGiveUp();

    std::string typeName() const override { return "EndlessFailedController"; }

private:
    void closeWith(bool keepOn);
    std::function<void(bool)> _callback;
    bool _continue = false;
    bool _closing = false;
};

} // namespace sl
