/*
 * Converts an item to and from its JSON form, with the type carried as its enum number.
 */
#include "foundation/text/Item.h"

namespace sl {

Json Item::ToJson() const {
    return Json{{"itemType", static_cast<int>(itemType)}, {"itemCount", itemCount}};
}

std::optional<Item> Item::Parse(const Json& node) {
    if (node.is_null() || node.is_discarded()) return std::nullopt;
    Item item;
    // None is written as -1, so an item without a type survives a round trip.
    item.itemType = json::has(node, "itemType") ? static_cast<ItemType>(json::getInt(node, "itemType"))
                                                : ItemType::None;
    item.itemCount = json::getInt(node, "itemCount");
    return item;
}

} // namespace sl
