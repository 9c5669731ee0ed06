#include "foundation/text/TableManager.h"

namespace sl {

std::optional<std::vector<TableLocale>> TableManager::_locales;
std::optional<TableStore> TableManager::_store;
std::optional<TableLevel> TableManager::_level;
std::optional<std::vector<TableActivity>> TableManager::_activity;

const std::optional<std::vector<TableLocale>>& TableManager::GetLocaleList() {
    if (!_locales || _locales->empty()) _locales = TableLocale::LoadTables();
    return _locales;
}

void TableManager::resetLocaleList() {
    _locales.reset();
    _activity.reset();
}

const TableStore& TableManager::getStoreConfig() {
    if (!_store) _store = TableStore::LoadConfig();
    return *_store;
}

TableStoreItemPtr TableManager::getStoreItem(const std::string& key) { return getStoreConfig().getTableStoreItem(key); }

TableStoreItemPtr TableManager::getStoreItemById(const std::string& productId) {
    return getStoreItem(TableStoreItem::keyOf(productId));
}

const TableLevel& TableManager::getLevelTable() {
    if (!_level) _level = TableLevel::LoadConfig();
    return *_level;
}

const std::optional<std::vector<TableActivity>>& TableManager::getActivityLocale() {
    if (!_activity || _activity->empty()) _activity = TableActivity::LoadTables();
    return _activity;
}

std::string TableManager::getActivityNameByKey(const std::string& key) {
    const auto& rows = getActivityLocale();
    if (!rows) return "";
    for (const auto& r : *rows)
        if (r.key == key) return r.value;
    return "";
}

void TableManager::reloadActivityLocale() { _activity = TableActivity::LoadTables(); }

void TableManager::Release() {
    _locales.reset();
    _store.reset();
    _level.reset();
    _activity.reset();
}

} // namespace sl
