#pragma once
// The popup for an activity whose every card is complete. The back key leaves it open; its
// close button tells every home card to hide.
#include "foundation/ui/UIPopupBase.h"

namespace sl {

class ActivityBase;

class PostCardCompleteController : public UIPopupBase {
public:
    static PostCardCompleteController* createAndPopup(ActivityBase* activity);
    void Open(const UIArgs& args) override;
    void onClose();

    std::string typeName() const override { return "PostCardCompleteController"; }
};

} // namespace sl
