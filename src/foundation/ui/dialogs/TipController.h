#pragma once
// A text tip that closes on a tap anywhere, taps counting from 0.5 s after it opens.
#include <string>

#include "foundation/ui/UITipsBase.h"
#include "platform/ui/Text.h"

namespace sl {

class TipController : public UITipsBase {
public:
    Ref<Text> contentLabel;

    static TipController* createAndPopup(const std::string& content);
    void Open(const UIArgs& args) override;
    std::string typeName() const override { return "TipController"; }
};

} // namespace sl
