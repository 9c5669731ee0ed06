/*
 * Builds the store catalogue from its JSON config and answers lookups by key. LoadConfig fetches
 * the document, FromJson sorts its products into groups through Parse, and getTableStoreItem
 * searches those groups. A missing document, or a group that is not an array, leaves the groups
 * concerned empty instead of failing.
 */
#include "foundation/text/TableStore.h"

#include "foundation/content/ResManager.h"

namespace sl {

std::string TableStoreItem::keyOf(const std::string& productId) {
    const size_t dot = productId.find_last_of('.');
    return dot == std::string::npos ? productId : productId.substr(dot + 1);
}

TableStoreItem TableStoreItem::Parse(const Json& product, ItemType group) {
    TableStoreItem item;
    item.id = json::getString(product, "id");
    item.key = keyOf(item.id);
    item.name = json::getString(product, "name");
    item.description = json::getString(product, "description");
    item.itemType = group;
    item.price = group == ItemType::Dollar ? json::getInt(product, "price") : 0;
    item.discountLabel = json::getString(product, "discountLabel");
    item.label = json::getInt(product, "label");
    // Gaps are skipped and not kept as blanks: with only item2 and item4 valid, items has two
    // entries, at 0 and 1.
    for (int i = 1; i <= 5; ++i) {
        const Json& node = json::member(product, "item" + std::to_string(i));
        if (!node.is_object()) continue;
        if (auto it = Item::Parse(node)) item.items.push_back(*it);
    }
    return item;
}

TableStore TableStore::FromJson(const Json* doc) {
    TableStore store;
    if (!doc) return store;
    auto fill = [&](const char* name, ItemType group, StoreGroup& out) {
        const Json& list = json::member(*doc, name);
        if (!list.is_array()) return;
        for (const auto& product : list) {
            if (!product.is_object()) continue;
            auto item = std::make_shared<TableStoreItem>(TableStoreItem::Parse(product, group));
            // std::move is only a cast, so item->key is still readable here; the assignment itself
            // empties the pointer. A later product with the same key replaces the earlier one, as
            // "a.x" and "b.x" would within a group.
            out[item->key] = std::move(item);
        }
    };
    fill("dollarProducts", ItemType::Dollar, store.dollarProducts);
    fill("adProducts", ItemType::Ad, store.adProducts);
    return store;
}

TableStore TableStore::LoadConfig() {
    auto doc = ResManager::Instance().LoadJsonConfig("store");
    return FromJson(doc ? &*doc : nullptr);
}

TableStoreItemPtr TableStore::getTableStoreItem(const std::string& key) const {
    if (auto it = dollarProducts.find(key); it != dollarProducts.end()) return it->second;
    if (coinProducts)
        if (auto it = coinProducts->find(key); it != coinProducts->end()) return it->second;
    if (auto it = adProducts.find(key); it != adProducts.end()) return it->second;
    return nullptr;
}

} // namespace sl
