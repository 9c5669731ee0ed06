#pragma once
// Shown while the device is offline: no buttons, no back key; it closes itself at the first
// half-second check that finds the network up.
#include <string>

#include "foundation/ui/UIPopupBase.h"

namespace sl {

class NoNetWorkController : public UIPopupBase {
public:
    bool onceFlag = false;

    static void createAndPopup();
    void Open(const UIArgs& args) override;
    std::string typeName() const override { return "NoNetWorkController"; }

private:
    void tick();
};

} // namespace sl
