#pragma once
// A banner that drops in from the top, rests a second and leaves through the bottom; then the
// popup closes and its action runs. It has no per-frame step, so the back key does nothing.
// Nothing in the game opens it.
#include <functional>

#include "foundation/ui/UIPopupBase.h"

namespace sl {

class ReviveTipsController : public UIPopupBase {
public:
    Ref<Node> tipsTransform;

    static ReviveTipsController* createAndPopup(std::function<void()> callback);

    void Open(const UIArgs& args) override;
    void update() override {}
    void onClose();

    std::string typeName() const override { return "ReviveTipsController"; }

private:
    void finish();
    std::function<void()> _callback;
    bool _finished = false;
};

} // namespace sl
