#pragma once
// A guide step shown over a point of the screen: the step marker there, its text below, both
// fading in and pulsing; a tap (once taps are accepted) closes it and the action runs after
// the popup is gone. Nothing in the game opens it.
#include <functional>

#include "foundation/ui/UIPopupBase.h"
#include "platform/core/Math.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace sl {

class GuideStepPopController : public UIPopupBase {
public:
    Ref<Node> stepRoot;
    Ref<CanvasGroup> canvasGroup;
    Ref<Text> tipsLabel, contentLabel;

    // Arguments: the world point (Vec3), the action run after the popup is gone.
    void Open(const UIArgs& args) override;
    void ShowOver() override;
    void DestroySelf() override;
    void onClick();
    bool acceptsTaps() const { return _clickFlag; }

    std::string typeName() const override { return "GuideStepPopController"; }

private:
    std::function<void()> _callback;
    bool _clickFlag = false;
    Vec3 _pos;
};

} // namespace sl
