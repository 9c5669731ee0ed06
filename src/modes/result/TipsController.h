#pragma once
// A short text that pops up at a height, rises and fades away. Nothing in the game opens it.
#include <string>

#include "foundation/ui/UITipsBase.h"
#include "platform/ui/Text.h"

namespace sl {

class TipsController : public UITipsBase {
public:
    Ref<Text> contentLabel;

    static TipsController* createAndPopup(const std::string& content, Vec3 pos);
    // Replaces an open tip; offline, the text becomes the no-internet notice.
    static TipsController* showBlackTips(const std::string& content, Vec3 pos);

    void Open(const UIArgs& args) override;
    void Close() override;
    bool isOpen() const { return _isOpen; }
    std::string typeName() const override { return "TipsController"; }

private:
    std::string _content;
    Vec3 _pos;
    bool _isOpen = false;
};

} // namespace sl
