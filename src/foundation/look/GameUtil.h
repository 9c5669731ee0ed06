#pragma once
// Small item and interface helpers.
#include <optional>
#include <string>
#include <vector>

#include "foundation/look/SpriteRef.h"
#include "foundation/text/Item.h"
#include "platform/anim/Sequence.h"

namespace sl {

class Node;
class Text;

class GameUtil {
public:
    // The hint icon of the common atlas; nothing for any other type, or before the atlas is loaded.
    static std::optional<SpriteRef> getItemSprite(ItemType itemType);
    static std::string getItemCountValue(ItemType itemType, int itemCount);
    static std::vector<Item> copyItems(const std::vector<Item>& src);
    // Two bounces up and down with a squash; the node's other tweens are stopped first.
    static Sequence jumpAnim(Node* node);
    // Fades the label in and out for ever; its other tweens are stopped first.
    static Sequence breathAnim(Text* label);
};

} // namespace sl
