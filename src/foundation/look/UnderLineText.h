#pragma once
// Draws a line under (or through) a label with a copy of the label that repeats "_" or "-"
// across the label's width, and can make the label a link.
#include <functional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

namespace sl {

enum class UnderLineType : int { Bottom = 0, Center = 1 };

class UnderLineText : public ComponentOf<UnderLineText> {
public:
    Ref<Text> linkText;
    UnderLineType underLineType = UnderLineType::Bottom;
    bool autoLink = false;
    std::string underLineText;

    void awake() override;
    void start() override;
    // Adds the "Underline" copy under the label; with onClickBtn, the label becomes a button.
    void CreateLink(Text* text, std::function<void()> onClickBtn);
    std::string typeName() const override { return "UnderLineText"; }

    // How many line characters cover the label: width ratio rounded half to even.
    static int repeatCount(float labelWidth, float lineWidth);
};

} // namespace sl
