#pragma once
// Cache of the config tables (in the current app context): each is loaded at its first use and kept. The interface
// texts are reloaded on a change of language; the activity texts on a change of language and
// when the downloaded activity text file of the language changes on disk (checked at each use,
// so a file the content downloader moves in is seen without being told).
#include <optional>
#include <string>
#include <vector>

#include "foundation/text/TableLevel.h"
#include "foundation/text/TableLocale.h"
#include "foundation/text/TableStore.h"
#include "platform/core/ContextValue.h"

namespace sl {

class TableManager {
public:
    // Kept by the current app context.
    static inline const ContextValue<std::optional<std::vector<TableLocale>>, TableManager, 0> _locales;
    static inline const ContextValue<std::optional<TableStore>, TableManager, 1> _store;
    static inline const ContextValue<std::optional<TableLevel>, TableManager, 2> _level;
    static inline const ContextValue<std::optional<std::vector<TableActivity>>, TableManager, 3> _activity;

    static const std::optional<std::vector<TableLocale>>& GetLocaleList();
    // Forgets the interface texts and the activity texts, so that the next use loads the tables
    // of the language now current.
    static void resetLocaleList();

    static const TableStore& getStoreConfig();
    static TableStoreItemPtr getStoreItem(const std::string& key);
    static TableStoreItemPtr getStoreItemById(const std::string& productId);

    static const TableLevel& getLevelTable();

    static const std::optional<std::vector<TableActivity>>& getActivityLocale();
    static std::string getActivityNameByKey(const std::string& key);
    // Loads the activity texts again at once (the content downloader may call it after it writes
    // "Config/activity_<code>.json"; the next use would notice the new file anyway).
    static void reloadActivityLocale();

    static void Release();
};

} // namespace sl
