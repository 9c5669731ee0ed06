#pragma once
// The message box. Without a no-callback it is a one-button box of 820 x 700; its callbacks run
// at the click, before the close animation; the back key closes it without running either.
#include <functional>
#include <string>

#include "foundation/ui/UIPopupBase.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace sl {

class NoticeController : public UIHighestPopupBase {
public:
    Ref<Text> content;
    Ref<Button> btnYes, btnNo;
    Ref<Text> labelYes, labelNo;
    Ref<Node> rootNode;
    std::string contentStr;
    std::function<void()> onYesCallback, onNoCallback;

    static NoticeController* createAndPopup(const std::string& content, std::function<void()> yesCallback,
                                            std::function<void()> noCallback);

    void Open(const UIArgs& args) override;
    void onClickYes();
    void onClickNo();
    std::string typeName() const override { return "NoticeController"; }
};

} // namespace sl
