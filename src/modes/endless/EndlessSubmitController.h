#pragma once
// "Submit your answers?" over a full endless board, with the auto-submit switch: switched on, its
// tick and a tip show (the tip fades after 1 s over 0.5 s); switched off, both hide at once. The
// switch changes only the boards to come: this one still waits for yes or no. Each answer runs
// its callback once, then closes the popup; closed without one (the back key), it answers no, so
// the full board keeps a way to submit.
#include <functional>

#include "foundation/ui/UIPopupBase.h"
#include "platform/anim/Tween.h"
#include "platform/ui/CanvasGroup.h"

namespace sl {

class EndlessSubmitController : public UIHighestPopupBase {
public:
    static constexpr float kTipStay = 1.f;
    static constexpr float kTipFade = 0.5f;

    Ref<Node> skipNode;
    Ref<CanvasGroup> tipGroup;

    static EndlessSubmitController* createAndPopup(std::function<void()> yesCallback, std::function<void()> noCallback);

    void Open(const UIArgs& args) override;
    void onClickYes();
    void onClickNo();
    void onClickSkip();
    void Close() override;

    std::string typeName() const override { return "EndlessSubmitController"; }

private:
    void showSwitch(int value);
    void showTip();
    void answer(std::function<void()>& callback);

    std::function<void()> onYesCallback, onNoCallback;
    TweenHandle _sequence;
    bool _answered = false;
};

} // namespace sl
