#pragma once
// The endless mode explained, once, over the first endless board; its close button closes it.
#include "foundation/ui/UIPopupBase.h"

namespace sl {

class EndlessDesController : public UIPopupBase {
public:
    static EndlessDesController* createAndPopup();
    void onClickClose() { Close(); }
    std::string typeName() const override { return "EndlessDesController"; }
};

} // namespace sl
