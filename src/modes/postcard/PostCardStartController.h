#pragma once
// The popup that announces a running activity, once, when it is first found open: its name and
// the time left, and a way into its main screen.
#include "foundation/ui/UIPopupBase.h"
#include "modes/postcard/PostCardHost.h"
#include "platform/ui/Text.h"

namespace sl {

class ActivityBase;

class PostCardStartController : public UIPopupBase {
public:
    Ref<Text> timeLabel, titleLabel;

    static PostCardStartController* createAndPopup(PostCardHostRef controller, ActivityBase* activity);
    void Open(const UIArgs& args) override;
    void onEnter();
    void onClose();

    std::string typeName() const override { return "PostCardStartController"; }

private:
    ActivityBase* _activity = nullptr;
    PostCardHostRef _controller;
};

} // namespace sl
