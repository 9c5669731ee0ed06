#pragma once
// "Start this board again?" The back key is refused, so the question always gets an answer;
// the answer reaches the board only when the popup is destroyed after its close animation,
// and a yes asks for an interstitial first.
#include <functional>

#include "foundation/ui/UIPopupBase.h"

namespace sl {

class RetryConfirmController : public UIPopupBase {
public:
    // callback may be empty.
    static RetryConfirmController* createAndPopup(std::function<void(bool)> callback);

    void Open(const UIArgs& args) override;
    void DestroySelf() override;
    void onClickYes();
    void onClickNo();
    bool answer() const { return _retry; }

    std::string typeName() const override { return "RetryConfirmController"; }

private:
    void answerWith(bool retry);
    std::function<void(bool)> _callback;
    bool _retry = false;
    bool _answered = false;
};

} // namespace sl
