#pragma once
// The store catalogue (config "store"): {"dollarProducts": [...], "adProducts": [...]}, each
// product {"id", "name", "description", "discountLabel", "label", "price" (cents, dollar products
// only), "item1".."item5" (optional Item objects)}. Products are looked up by key: the part of the
// id after its last ".".
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/text/Item.h"
#include "platform/core/Json.h"

namespace sl {

class TableStoreItem {
public:
    std::string id;
    std::string key;
    std::string name;
    std::string description;
    ItemType itemType = ItemType::None;
    int price = 0;
    std::string discountLabel;
    int label = 0;
    std::vector<Item> items;

    // "a.b.noads" -> "noads"; an id without "." is its own key.
    static std::string keyOf(const std::string& productId);
    static TableStoreItem Parse(const Json& product, ItemType group);
};

using TableStoreItemPtr = std::shared_ptr<const TableStoreItem>;
using StoreGroup = std::map<std::string, TableStoreItemPtr>;

class TableStore {
public:
    StoreGroup dollarProducts;
    std::optional<StoreGroup> coinProducts; // the catalogue has no coin group
    StoreGroup adProducts;

    static TableStore LoadConfig();
    static TableStore FromJson(const Json* doc);
    // Dollar products first, then coin products (when present), then ad products; null when none has it.
    TableStoreItemPtr getTableStoreItem(const std::string& key) const;
};

} // namespace sl
