#pragma once
// A speech bubble pointing at a world point, kept inside the screen's width and flipped
// below the point near the top of the screen. It closes on a tap (after 0.5 s) or by itself.
// Nothing in the game opens it.
#include <string>

#include "foundation/ui/UITipsBase.h"
#include "platform/ui/Text.h"

namespace sl {

class TextTipController : public UITipsBase {
public:
    Ref<Text> textLabel;
    Ref<Node> rootNode, bgNode, arrow;
    Vec3 fromPos;
    float offsetY = 0;

    // Does nothing while a bubble is open.
    static TextTipController* createAndPopup(Vec3 pos, const std::string& text, float closeTime, float offsetY);

    void Open(const UIArgs& args) override;
    std::string typeName() const override { return "TextTipController"; }

private:
    void place();
};

} // namespace sl
