#pragma once
// The popup shown once when an activity is over with cards left; its layout says it all.
#include "foundation/ui/UIPopupBase.h"

namespace sl {

class ActivityBase;

class PostCardEndController : public UIPopupBase {
public:
    static PostCardEndController* createAndPopup(ActivityBase* activity);
    void Open(const UIArgs& args) override;
    void onClose() { Close(); }

    std::string typeName() const override { return "PostCardEndController"; }

private:
    ActivityBase* _activity = nullptr;
};

} // namespace sl
