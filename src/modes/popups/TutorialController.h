#pragma once
// The how-to-play popup: the end of the first-run tutorial, and the settings' how-to-play
// entry. Its action runs once, when the popup is destroyed after its close animation.
#include <functional>

#include "foundation/ui/UIPopupBase.h"

namespace sl {

class TutorialController : public UIPopupBase {
public:
    // callback may be empty. Null when the popup cannot be opened.
    static TutorialController* createAndPopup(std::function<void()> callback);

    void Open(const UIArgs& args) override;
    void DestroySelf() override;
    void onClose();

    std::string typeName() const override { return "TutorialController"; }

private:
    std::function<void()> _callback;
};

} // namespace sl
