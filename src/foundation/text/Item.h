#pragma once
// A reward or store item. JSON form: {"itemType": integer, "itemCount": integer}.
#include <optional>

#include "platform/core/Json.h"

namespace sl {

enum class ItemType : int { None = -1, Hint = 1, Ad = 100, Dollar = 200 };

class Item {
public:
    Item() = default;
    Item(ItemType type, int count) : itemType(type), itemCount(count) {}

    ItemType itemType = ItemType::None;
    int itemCount = 0;

    Json ToJson() const;
    // nullopt for a null node. A missing "itemType" reads as None (0 would name no item type);
    // a missing "itemCount" reads as 0.
    static std::optional<Item> Parse(const Json& node);

    bool operator==(const Item&) const = default;
};

} // namespace sl
