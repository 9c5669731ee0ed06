/*
 * Underlines a label by placing a stretched copy of it inside itself and filling that copy with
 * line characters. awake picks the character, which CreateLink needs, and start creates the line
 * by itself when autoLink is set.
 */
#include "foundation/look/UnderLineText.h"

#include <cmath>

#include "platform/scene/Node.h"
#include "platform/ui/Button.h"

namespace sl {

// Overwrites any underLineText a layout supplied with a single character.
void UnderLineText::awake() { underLineText.assign(1, underLineType == UnderLineType::Bottom ? '_' : '-'); }

void UnderLineText::start() {
    if (autoLink) CreateLink(linkText.get(), nullptr);
}

int UnderLineText::repeatCount(float labelWidth, float lineWidth) {
    // Written as a negation so that NaN is refused along with zero and negative widths.
    if (!(lineWidth > 0)) return 0;
    // 100 / 8 = 12.5 gives 12, while 108 / 8 = 13.5 gives 14.
    return static_cast<int>(std::nearbyint(labelWidth / lineWidth)); // default rounding: half to even
}

void UnderLineText::CreateLink(Text* text, std::function<void()> onClickBtn) {
    if (!text || !text->node()) return;
    Node* label = text->node();
    Node* copy = Node::instantiate(*label, label, false);
    if (!copy) return;
    // The copy of this very component must not underline the copy again.
    if (auto* own = copy->getComponent<UnderLineText>()) own->autoLink = false;
    copy->setName("Underline");
    // Anchors at opposite corners with zero offsets make the copy fill the label's rectangle.
    copy->setAnchors(Vec2(0, 0), Vec2(1, 1));
    copy->setOffsetMin(Vec2(0, 0));
    copy->setOffsetMax(Vec2(0, 0));
    copy->setLocalScale(Vec3(1, 1, 1));
    copy->setAnchoredPosition(Vec2(0, 0));
    Text* line = copy->getComponent<Text>();
    if (!line) return;
    // A single character is set first so that its own width can be measured in the label's style;
    // for a count of 0 or 1 it simply stays.
    line->setText(underLineText);
    const int n = repeatCount(text->preferredWidth(), line->preferredWidth());
    if (n >= 2) {
        std::string repeated;
        for (int i = 0; i < n; ++i) repeated += underLineText;
        line->setText(repeated);
    }
    if (onClickBtn) {
        // An existing button is reused, and the handler is added to those it already has.
        Button* b = label->getComponent<Button>();
        if (!b) b = label->addComponent<Button>();
        b->onClick().add(std::move(onClickBtn));
    }
}

} // namespace sl
