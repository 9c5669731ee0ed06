#include "platform/store/SettingsStore.h"

#include <sqlite3.h>

#include <limits>
#include <system_error>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"

namespace sl {

namespace fs = std::filesystem;

SettingsStore::SettingsStore() { openMemory(); }
SettingsStore::~SettingsStore() { close(); }

SettingsStore& SettingsStore::instance() {
    static SettingsStore store;
    return store;
}

void SettingsStore::finalize() {
    sqlite3_finalize(_get);
    sqlite3_finalize(_put);
    sqlite3_finalize(_del);
    _get = _put = _del = nullptr;
}

void SettingsStore::close() {
    finalize();
    if (_db) sqlite3_close(_db);
    _db = nullptr;
    _path.clear();
}

bool SettingsStore::exec(const char* sql) {
    char* err = nullptr;
    int rc = sqlite3_exec(_db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        Log::error(std::string("[SettingsStore] ") + (err ? err : sqlite3_errstr(rc)));
        sqlite3_free(err);
        return false;
    }
    return true;
}

bool SettingsStore::prepare() {
    if (!exec("CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
              "i INTEGER, f REAL, s TEXT)"))
        return false;
    return sqlite3_prepare_v2(_db, "SELECT kind, i, f, s FROM kv WHERE key = ?1", -1, &_get, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(_db, "INSERT OR REPLACE INTO kv (key, kind, i, f, s) VALUES (?1, ?2, ?3, ?4, ?5)", -1,
                              &_put, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(_db, "DELETE FROM kv WHERE key = ?1", -1, &_del, nullptr) == SQLITE_OK;
}

bool SettingsStore::openAt(const std::string& target) {
    if (sqlite3_open_v2(target.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        if (_db) sqlite3_close(_db);
        _db = nullptr;
        return false;
    }
    sqlite3_busy_timeout(_db, 2000);
    // The first real read tells a damaged or foreign file apart.
    if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=NORMAL") || !prepare()) {
        finalize();
        sqlite3_close(_db);
        _db = nullptr;
        return false;
    }
    sqlite3_stmt* check = nullptr;
    bool ok = sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
              sqlite3_step(check) == SQLITE_ROW &&
              std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (!ok) {
        finalize();
        sqlite3_close(_db);
        _db = nullptr;
    }
    return ok;
}

bool SettingsStore::copyIntoMemory() {
    sqlite3* mem = nullptr;
    if (sqlite3_open(":memory:", &mem) != SQLITE_OK) {
        sqlite3_close(mem);
        return false;
    }
    sqlite3_backup* copy = sqlite3_backup_init(mem, "main", _db, "main");
    const bool copied = copy && sqlite3_backup_step(copy, -1) == SQLITE_DONE;
    sqlite3_backup_finish(copy);
    finalize();
    sqlite3_close(_db);
    _db = mem;
    return copied && prepare();
}

bool SettingsStore::openFile(const fs::path& path) {
    close();
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    // SQLite takes an empty file for a new database; a crash may have left it where progress was.
    // (Until the first checkpoint a sound store's writes are all in its journal.)
    auto emptyFile = [](const fs::path& p) {
        std::error_code e;
        return fs::is_regular_file(p, e) && fs::file_size(p, e) == 0 && !e;
    };
    fs::path journal = path;
    journal += "-wal";
    if (emptyFile(path) && (!fs::exists(journal, ec) || emptyFile(journal)))
        Log::error("[SettingsStore] " + path.string() + " is empty; a fresh store starts in it");
    if (openAt(path.string())) {
        if (sqlite3_db_readonly(_db, "main") == 1) {
            // Writes would fail one by one; the progress is read and the file left as it is.
            const bool copied = copyIntoMemory();
            Log::error("[SettingsStore] " + path.string() + " is read-only; " +
                       (copied ? "its settings are used, but nothing of this run is kept"
                               : "it could not be read, so this run keeps nothing"));
            if (!copied) openMemory();
            return false;
        }
        _path = path;
        return true;
    }
    if (fs::exists(path, ec)) {
        fs::path aside = path;
        aside += ".corrupt-" + std::to_string(Clock::nowUtcMillis());
        fs::rename(path, aside, ec);
        if (ec) {
            Log::error("[SettingsStore] " + path.string() + " is not a readable settings database and cannot be moved aside (" +
                       ec.message() + "); settings are kept in memory only");
            openMemory();
            return false;
        }
        for (const char* suffix : {"-wal", "-shm"}) {
            fs::path side = path;
            side += suffix;
            std::error_code ignored;
            if (fs::exists(side, ignored)) {
                fs::path sideAside = aside;
                sideAside += suffix;
                fs::rename(side, sideAside, ignored);
            }
        }
        Log::error("[SettingsStore] " + path.string() + " is not a readable settings database; moved it to " +
                   aside.string() + " and started a fresh store");
        if (openAt(path.string())) {
            _path = path;
            return true;
        }
    }
    Log::error("[SettingsStore] cannot open " + path.string() + "; settings are kept in memory only");
    openMemory();
    return false;
}

void SettingsStore::openMemory() {
    close();
    if (sqlite3_open(":memory:", &_db) != SQLITE_OK || !prepare()) Log::error("[SettingsStore] in-memory store failed");
}

void SettingsStore::put(std::string_view key, int kind, int64_t i, double f, std::string_view s) {
    if (!_put) return;
    sqlite3_reset(_put);
    sqlite3_bind_text(_put, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(_put, 2, kind);
    sqlite3_bind_int64(_put, 3, i);
    sqlite3_bind_double(_put, 4, f);
    sqlite3_bind_text(_put, 5, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(_put) != SQLITE_DONE)
        Log::error("[SettingsStore] write of " + std::string(key) + " failed: " + sqlite3_errmsg(_db));
    sqlite3_reset(_put);
}

namespace {
// Runs the lookup and hands the row to f; false when the key is absent.
template <class F> bool lookup(sqlite3_stmt* st, std::string_view key, F&& f) {
    if (!st) return false;
    sqlite3_reset(st);
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    bool found = sqlite3_step(st) == SQLITE_ROW;
    if (found) f(st);
    sqlite3_reset(st);
    return found;
}

// A value of another kind than the caller reads is damage (or a foreign write): say so, since the
// caller then goes on with its default.
void wrongKind(std::string_view key, int stored, const char* wanted) {
    static const char* const names[] = {"?", "a whole number", "a decimal number", "a text"};
    Log::error("[SettingsStore] \"" + std::string(key) + "\" holds " + names[stored >= 1 && stored <= 3 ? stored : 0] +
               ", not " + wanted + "; its default is used");
}
} // namespace

int SettingsStore::getInt(std::string_view key, int def) const {
    int out = def;
    lookup(_get, key, [&](sqlite3_stmt* st) {
        const int kind = sqlite3_column_int(st, 0);
        const int64_t v = sqlite3_column_int64(st, 1);
        if (kind != KindInt) wrongKind(key, kind, "a whole number");
        else if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            Log::error("[SettingsStore] \"" + std::string(key) + "\" = " + std::to_string(v) +
                       " is beyond a whole number's range; its default is used");
        else out = static_cast<int>(v);
    });
    return out;
}

void SettingsStore::setInt(std::string_view key, int value) { put(key, KindInt, value, 0, ""); }

float SettingsStore::getFloat(std::string_view key, float def) const {
    float out = def;
    lookup(_get, key, [&](sqlite3_stmt* st) {
        const int kind = sqlite3_column_int(st, 0);
        if (kind == KindFloat) out = static_cast<float>(sqlite3_column_double(st, 2));
        else wrongKind(key, kind, "a decimal number");
    });
    return out;
}

void SettingsStore::setFloat(std::string_view key, float value) { put(key, KindFloat, 0, value, ""); }

std::string SettingsStore::getString(std::string_view key, std::string_view def) const {
    std::string out(def);
    lookup(_get, key, [&](sqlite3_stmt* st) {
        if (const int kind = sqlite3_column_int(st, 0); kind == KindString) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 3));
            out.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(st, 3)));
        } else {
            wrongKind(key, kind, "a text");
        }
    });
    return out;
}

void SettingsStore::setString(std::string_view key, std::string_view value) { put(key, KindString, 0, 0, value); }

bool SettingsStore::hasKey(std::string_view key) const {
    return lookup(_get, key, [](sqlite3_stmt*) {});
}

void SettingsStore::deleteKey(std::string_view key) {
    if (!_del) return;
    sqlite3_reset(_del);
    sqlite3_bind_text(_del, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_step(_del);
    sqlite3_reset(_del);
}

void SettingsStore::deleteAll() {
    if (_db) exec("DELETE FROM kv");
}

void SettingsStore::save() {
    if (_db && !_path.empty()) sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

} // namespace sl
