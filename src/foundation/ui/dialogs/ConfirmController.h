#pragma once
// The yes/no confirmation. The answer reaches the caller when the popup is destroyed, one close
// animation after the click; the back key answers "no".
#include <functional>
#include <string>

#include "foundation/ui/UIPopupBase.h"
#include "platform/ui/Text.h"

namespace sl {

class ConfirmController : public UIHighestPopupBase {
public:
    Ref<Text> contentLabel, yesLabel, noLabel;

    // callback may be empty.
    static ConfirmController* createAndPopup(const std::string& content, const std::string& yes, const std::string& no,
                                             std::function<void(bool)> callback);

    void Open(const UIArgs& args) override;
    void DestroySelf() override;
    void onClickYes();
    void onClickNo();
    bool answer() const { return _yes; }
    std::string typeName() const override { return "ConfirmController"; }

private:
    std::function<void(bool)> _callback;
    bool _yes = false;
};

} // namespace sl
