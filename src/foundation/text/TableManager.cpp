/*
 * Caches the text, store and level tables and loads each on first request. Interface texts stay
 * until resetLocaleList or Release drops them; activity texts are also loaded again when the stamp
 * of the downloaded file changes. The text loaders follow LocaleManager's current language, so
 * that has to be set before the first lookup after a reset.
 */
#include "foundation/text/TableManager.h"

#include <filesystem>
#include <system_error>

#include "foundation/content/ResManager.h"
#include "foundation/content/ResUtil.h"
#include "foundation/text/LocaleManager.h"
#include "platform/core/AppContext.h"

namespace sl {
namespace {

// What the downloaded activity text file of the current language looked like when the activity
// texts were last loaded. The content downloader moves a new file in from its staging folder;
// a different stamp makes the next lookup load it.
struct FileStamp {
    // The path contains the language code, so a language change alone makes the stamp differ.
    std::string path;
    bool exists = false;
    std::filesystem::file_time_type time{};
    uintmax_t size = 0;
    bool operator==(const FileStamp&) const = default;
};

struct LoadedStamp {
    std::optional<FileStamp> stamp;
};
std::optional<FileStamp>& loadedActivityStamp() { return AppContext::current().get<LoadedStamp>().stamp; }

FileStamp downloadedActivityStamp() {
    FileStamp s;
    s.path = ResUtil::PersistDataPath() + ResManagerCore::ConfigFolderPath + TableActivity::CONFIG_NAME + "_" +
             LocaleManager::Instance().CurrentLanguageName() + ".json";
    // With an error_code, a file that vanishes between these calls gives an error value instead of
    // an exception.
    std::error_code ec;
    s.exists = std::filesystem::is_regular_file(s.path, ec);
    if (s.exists) {
        s.time = std::filesystem::last_write_time(s.path, ec);
        s.size = std::filesystem::file_size(s.path, ec);
    }
    return s;
}

} // namespace

const std::optional<std::vector<TableLocale>>& TableManager::GetLocaleList() {
    // An empty list counts as not loaded, so it is asked for again on the next call.
    if (!_locales || _locales->empty()) _locales = TableLocale::LoadTables();
    return _locales;
}

void TableManager::resetLocaleList() {
    _locales.reset();
    _activity.reset();
    loadedActivityStamp().reset();
}

const TableStore& TableManager::getStoreConfig() {
    auto& store = _store.get();
    if (!store) store = TableStore::LoadConfig();
    return *store;
}

TableStoreItemPtr TableManager::getStoreItem(const std::string& key) { return getStoreConfig().getTableStoreItem(key); }

TableStoreItemPtr TableManager::getStoreItemById(const std::string& productId) {
    return getStoreItem(TableStoreItem::keyOf(productId));
}

const TableLevel& TableManager::getLevelTable() {
    auto& level = _level.get();
    if (!level) level = TableLevel::LoadConfig();
    return *level;
}

const std::optional<std::vector<TableActivity>>& TableManager::getActivityLocale() {
    // The stamp is taken before loading. If the file is replaced during the load, the older stamp
    // is kept and the next call loads again.
    FileStamp now = downloadedActivityStamp();
    // While no file exists, the stamp stays at false, default time and size 0, so a non-empty list
    // is kept until a file appears.
    if (!_activity || _activity->empty() || loadedActivityStamp() != now) {
        _activity = TableActivity::LoadTables();
        loadedActivityStamp() = std::move(now);
    }
    return _activity;
}

std::string TableManager::getActivityNameByKey(const std::string& key) {
    // Each name lookup goes through the stamp check, so a newly downloaded file takes effect here
    // without a reload call.
    const auto& rows = getActivityLocale();
    if (!rows) return "";
    for (const auto& r : *rows)
        if (r.key == key) return r.value;
    return "";
}

// Loads even when the stamp is unchanged, then records the stamp so that getActivityLocale does
// not repeat the load for the same file.
void TableManager::reloadActivityLocale() {
    _activity = TableActivity::LoadTables();
    loadedActivityStamp() = downloadedActivityStamp();
}

// Each table loads again at its next request. References to the store and level tables handed out
// earlier are invalid after this.
void TableManager::Release() {
    _locales.reset();
    _store.reset();
    _level.reset();
    _activity.reset();
    loadedActivityStamp().reset();
}

} // namespace sl
