#pragma once
// UITipsBase: tips show without a mask, are not counted as popups, have no back-key handling
// and may close on a tap (a full-screen transparent close button, above or under the content).
#include <string>

#include "foundation/ui/UIBase.h"

namespace sl {

class Animator;

class UITipsBase : public UIBase {
public:
    bool tapToClose = false;
    float canCloseTime = 0;
    bool canClose = true;
    bool tapAnyWhereToClose = true;
    Ref<Animator> popupAnimator;

    void Open(const UIArgs& args) override;
    void Close() override;
    virtual void ShowOver();
    virtual void HideOver();

    // Call before the base Open.
    void activeTapToClose(float closeTime, bool tapAnyWhere);
    void onClickClose();
    void delayClose();

    std::string typeName() const override { return "UITipsBase"; }

private:
    void addCloseButton();
    bool _hidden = false;
};

} // namespace sl
