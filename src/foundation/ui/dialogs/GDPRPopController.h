#pragma once
// The consent popup on the net-highest layer. Accept runs the callback and closes; Terms and
// Privacy open their pages and leave it open; the back key closes it without the callback.
#include <functional>
#include <string>

#include "foundation/ui/UIPopupBase.h"

namespace sl {

class GDPRPopController : public NetHighestPopupBase {
public:
    std::function<void()> callback;

    static GDPRPopController* createAndPopup(std::function<void()> callback);
    void Open(const UIArgs& args) override;
    void onClickYes();
    void onClickTerm();
    void onClickPrivacy();
    std::string typeName() const override { return "GDPRPopController"; }
};

} // namespace sl
