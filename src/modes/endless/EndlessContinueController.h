#pragma once
// "Continue the run at stage N, or start a new one?" It slides in. The answer is given only
// after the close animation has ended; closing it any other way (its close button, the back
// key) answers nothing and leaves the run as it is.
#include <functional>

#include "foundation/ui/UIPopupBase.h"
#include "platform/ui/Text.h"

namespace sl {

class EndlessContinueController : public UIPopupBase {
public:
    Ref<Text> stageLabel;

    // callback(true) continues the run, callback(false) asks for a new one.
    static EndlessContinueController* createAndPopup(std::function<void(bool)> callback);

    void Open(const UIArgs& args) override;
    void HideOver() override;
    void onClickContinue();
    void onClickNew();
    void onClickClose();
    int closeType() const { return _closeType; }

    std::string typeName() const override { return "EndlessContinueController"; }

private:
    void closeWith(int type);
    std::function<void(bool)> _callback;
    int _closeType = 0; // 0 closed, 1 continue, 2 new
    bool _closing = false;
};

} // namespace sl
