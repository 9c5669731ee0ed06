/*
 * Keeps typed key-value settings in one SQLite table, reached through three prepared statements
 * that live as long as the open connection. Opening a file goes through a chain of fallbacks: the
 * file itself, a fresh file after the bad one is moved aside, and finally a database in memory, so
 * callers can go on reading and writing whatever happened. Setters funnel into put, getters into
 * lookup, and every change is counted by wrote, which can also end the process for crash tests.
 * The statements must be finalized before their connection is closed.
 */
#include "platform/store/SettingsStore.h"

#include <sqlite3.h>

#include <csignal>
#include <cstdlib>
#include <limits>
#include <optional>
#include <set>
#include <system_error>
#include <unistd.h>

#include "platform/core/AppContext.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"

namespace sl {

namespace fs = std::filesystem;

SettingsStore::SettingsStore() { openMemory(); }
SettingsStore::~SettingsStore() { close(); }

SettingsStore& SettingsStore::instance() { return AppContext::current().get<SettingsStore>(); }

// sqlite3_finalize accepts null, so this also works after a prepare that stopped halfway. The
// pointers are cleared because put, lookup and deleteKey take null to mean that there is no usable
// store.
void SettingsStore::finalize() {
    sqlite3_finalize(_get);
    sqlite3_finalize(_put);
    sqlite3_finalize(_del);
    _get = _put = _del = nullptr;
}

// Statements go first: sqlite3_close refuses to close a connection that still has live ones. An
// empty _path afterwards turns save into a no-op until a file is opened again.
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
        // SQLite may leave err null, for example when memory runs out, so the text for the result
        // code stands in. The message belongs to the caller and is released with sqlite3_free.
        Log::error(std::string("[SettingsStore] ") + (err ? err : sqlite3_errstr(rc)));
        sqlite3_free(err);
        return false;
    }
    return true;
}

// The table has to exist before the statements are compiled, since SQLite resolves table and
// column names at that point. Each row has a column for every value type, and kind tells which one
// counts. After a failure some statements may already be set; finalize releases them.
bool SettingsStore::prepare() {
    if (!exec("CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
              "i INTEGER, f REAL, s TEXT)"))
        return false;
    return sqlite3_prepare_v2(_db, "SELECT kind, i, f, s FROM kv WHERE key = ?1", -1, &_get, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(_db, "INSERT OR REPLACE INTO kv (key, kind, i, f, s) VALUES (?1, ?2, ?3, ?4, ?5)", -1,
                              &_put, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(_db, "DELETE FROM kv WHERE key = ?1", -1, &_del, nullptr) == SQLITE_OK;
}

// Only reads. It is also the first real look at the file, because SQLite does not read the header
// on open, so a file that is no database typically fails here rather than in sqlite3_open_v2.
std::string SettingsStore::foreignReason() {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(_db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return std::string("it is not a readable database (") + sqlite3_errmsg(_db) + ")";
    }
    bool anyTable = false, ours = false;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        anyTable = true;
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (name && std::string(name) == "kv") ours = true;
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return std::string("it is not a readable database (") + sqlite3_errmsg(_db) + ")";
    // A database without tables counts as new, and prepare then creates kv in it.
    if (!anyTable) return "";
    if (!ours) return "it is another program's database, without our table";
    std::set<std::string> columns;
    // Column 1 of table_info is the column's name. The names are compared as a set, so their order
    // does not matter, but one missing or extra column makes the table foreign.
    if (sqlite3_prepare_v2(_db, "PRAGMA table_info(kv)", -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            if (const auto* c = reinterpret_cast<const char*>(sqlite3_column_text(st, 1))) columns.insert(c);
    sqlite3_finalize(st);
    const std::set<std::string> want = {"key", "kind", "i", "f", "s"};
    return columns == want ? "" : "it is another program's database, whose kv table is not ours";
}

bool SettingsStore::openAt(const std::string& target, std::string* why) {
    // NOFOLLOW: a symbolic link put in the file's place is refused, not opened through.
    if (sqlite3_open_v2(target.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                        nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle, which carries the error text and has to be
        // closed; it is null only when SQLite could not allocate it.
        if (why) *why = std::string("it cannot be opened (") + (_db ? sqlite3_errmsg(_db) : "out of memory") + ")";
        if (_db) sqlite3_close(_db);
        _db = nullptr;
        return false;
    }
    // Lets a statement wait up to two seconds for another connection's lock before it fails as
    // busy.
    sqlite3_busy_timeout(_db, 2000);
    // Read before anything is written: a foreign file must stay exactly as it was.
    std::string reason = foreignReason();
    // Switching to WAL is recorded in the file itself, which is why it waits for the foreign
    // check. With synchronous=NORMAL a commit survives the death of the process, though a power
    // loss may undo the latest ones.
    if (reason.empty() && (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=NORMAL") || !prepare()))
        reason = "it is not a readable database";
    if (reason.empty()) {
        // quick_check gives a single row "ok" for a sound file and rows describing the problems
        // otherwise, so the first row is enough to decide.
        sqlite3_stmt* check = nullptr;
        const bool ok = sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
                        sqlite3_step(check) == SQLITE_ROW &&
                        std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
        sqlite3_finalize(check);
        if (!ok) reason = "it fails its integrity check";
    }
    if (reason.empty()) return true;
    if (why) *why = reason;
    // prepare may have succeeded before the integrity check failed, so its statements have to go
    // before the connection does.
    finalize();
    sqlite3_close(_db);
    _db = nullptr;
    return false;
}

// A page count of -1 copies the whole database in one step. The statements belong to the old
// connection, so they are finalized with it and prepared again on the copy. Once mem is open it
// replaces _db even if the copy failed; on false the caller starts an empty memory store.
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

namespace {

bool isLink(const fs::path& p) {
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(p, ec));
}

// Looks at the name itself, so a link whose target is gone still counts as present and gets moved
// aside.
bool present(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// Appends to the file name without a separator, which operator/ would add: "a.db" with "-wal"
// becomes "a.db-wal".
fs::path withSuffix(fs::path p, const std::string& suffix) {
    p += suffix;
    return p;
}

// Renames the file (a link itself, never its target) and its journal files to file + tag;
// the new name, or nullopt with the reason in *error.
std::optional<fs::path> moveAside(const fs::path& path, const std::string& tag, std::string* error) {
    const fs::path aside = withSuffix(path, tag + std::to_string(Clock::nowUtcMillis()));
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        *error = ec.message();
        return std::nullopt;
    }
    // SQLite finds journals by the database's name, so they take the new name too: "a.db-wal"
    // becomes "a.db.corrupt-<millis>-wal". That keeps the set readable together and the old
    // journal away from the fresh file. A failure here is ignored, as the main file has already
    // moved.
    for (const char* side : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (present(withSuffix(path, side))) fs::rename(withSuffix(path, side), withSuffix(aside, side), ignored);
    }
    return aside;
}

} // namespace

bool SettingsStore::openFile(const fs::path& path) {
    close();
    // Armed before the file is opened, and counted from the writes made so far.
    if (const char* n = std::getenv("SUMLACE_KILL_AFTER_WRITE"); n && *n) killAfterWrite(std::atoll(n));
    std::error_code ec;
    // An error here is not reported on its own; if the folder is missing, the open below fails and
    // gives the reason.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    // The folder's own links (a home folder elsewhere) are the player's; only the file's name
    // must not be one, so NOFOLLOW is given the folder's resolved path.
    fs::path file = path;
    if (path.has_parent_path())
        if (fs::path dir = fs::canonical(path.parent_path(), ec); !ec) file = dir / path.filename();
    // A link in a journal's place would take our writes elsewhere: it goes before the open.
    for (const char* side : {"-wal", "-shm"}) {
        const fs::path p = withSuffix(file, side);
        if (!isLink(p)) continue;
        std::error_code e;
        const fs::path aside = withSuffix(p, ".symlink-" + std::to_string(Clock::nowUtcMillis()));
        fs::rename(p, aside, e);
        if (e) fs::remove(p, e);
        Log::error("[SettingsStore] " + p.string() + " is a symbolic link; it is not followed and was moved to " +
                   aside.string());
    }
    // SQLite takes an empty file for a new database; a crash may have left it where progress was.
    // (Until the first checkpoint a sound store's writes are all in its journal.)
    auto emptyFile = [](const fs::path& p) {
        std::error_code e;
        return !isLink(p) && fs::is_regular_file(p, e) && fs::file_size(p, e) == 0 && !e;
    };
    const fs::path journal = withSuffix(file, "-wal");
    if (emptyFile(file) && (!present(journal) || emptyFile(journal)))
        Log::error("[SettingsStore] " + path.string() + " is empty; a fresh store starts in it");
    std::string why;
    if (isLink(file)) why = "it is a symbolic link, which is not followed";
    else if (openAt(file.string(), &why)) {
        // SQLite falls back to read-only access when a file cannot be opened for writing, so a
        // successful open does not prove that writes will work.
        if (sqlite3_db_readonly(_db, "main") == 1) {
            // Writes would fail one by one; the progress is read and the file left as it is.
            const bool copied = copyIntoMemory();
            Log::error("[SettingsStore] " + path.string() + " is read-only; " +
                       (copied ? "its settings are used, but nothing of this run is kept"
                               : "it could not be read, so this run keeps nothing"));
            if (!copied) openMemory();
            return false;
        }
        // Set only for a store backed by a writable file; save relies on that. It keeps the path
        // as the caller gave it, not the resolved one.
        _path = path;
        return true;
    }
    // openAt has closed its connection by now, so the rename does not pull the file from under
    // SQLite. When nothing is there, as with a folder that cannot be written, there is nothing to
    // move and the memory store follows.
    if (present(file)) {
        std::string error;
        const auto aside = moveAside(file, isLink(file) ? ".symlink-" : ".corrupt-", &error);
        if (!aside) {
            Log::error("[SettingsStore] " + path.string() + " is not a readable settings database and cannot be moved aside (" +
                       error + "; " + why + "); settings are kept in memory only");
            openMemory();
            return false;
        }
        Log::error("[SettingsStore] " + path.string() + " is not a readable settings database; moved it to " +
                   aside->string() + " and started a fresh store (" + why + ")");
        if (openAt(file.string(), nullptr)) {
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

// Views need not end in a zero byte, so lengths are passed explicitly, and SQLITE_TRANSIENT makes
// SQLite take its own copy. The statement is reset before binding, which SQLite requires, and
// again afterwards so that it does not stay active. INSERT OR REPLACE lets a key change its kind.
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
    wrote();
}

namespace {
// Runs the lookup and hands the row to f; false when the key is absent.
template <class F> bool lookup(sqlite3_stmt* st, std::string_view key, F&& f) {
    // Without a prepared statement every key reads as absent, so getters return their defaults.
    if (!st) return false;
    sqlite3_reset(st);
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    bool found = sqlite3_step(st) == SQLITE_ROW;
    if (found) f(st);
    // f must have copied what it needs by now, as the reset invalidates column pointers. It also
    // ends the read, which could otherwise hold back a checkpoint.
    sqlite3_reset(st);
    return found;
}

// A value of another kind than the caller reads is damage (or a foreign write): say so, since the
// caller then goes on with its default.
void wrongKind(std::string_view key, int stored, const char* wanted) {
    static const char* const names[] = {"?", "a whole number", "a decimal number", "a text"};
    // A kind outside 1 to 3 is shown as "?", so a damaged value such as 7 cannot index past the
    // table.
    Log::error("[SettingsStore] \"" + std::string(key) + "\" holds " + names[stored >= 1 && stored <= 3 ? stored : 0] +
               ", not " + wanted + "; its default is used");
}
} // namespace

int SettingsStore::getInt(std::string_view key, int def) const {
    int out = def;
    lookup(_get, key, [&](sqlite3_stmt* st) {
        const int kind = sqlite3_column_int(st, 0);
        // Read as 64 bits so that an oversized value is noticed rather than cut down: 3000000000
        // exceeds the int maximum of 2147483647 and yields def.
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
            // The text is fetched before its byte count, the order SQLite advises. The explicit
            // length keeps zero bytes inside the text, and a NULL column gives an empty string.
            out.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(st, 3)));
        } else {
            wrongKind(key, kind, "a text");
        }
    });
    return out;
}

void SettingsStore::setString(std::string_view key, std::string_view value) { put(key, KindString, 0, 0, value); }

// The kind is not looked at, so a key can be present while a getter of another type still returns
// its default.
bool SettingsStore::hasKey(std::string_view key) const {
    return lookup(_get, key, [](sqlite3_stmt*) {});
}

void SettingsStore::deleteKey(std::string_view key) {
    if (!_del) return;
    sqlite3_reset(_del);
    sqlite3_bind_text(_del, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // Deleting an absent key also ends in SQLITE_DONE: it is no error and still counts as a write.
    if (sqlite3_step(_del) != SQLITE_DONE)
        Log::error("[SettingsStore] removal of " + std::string(key) + " failed: " + sqlite3_errmsg(_db));
    sqlite3_reset(_del);
    wrote();
}

void SettingsStore::deleteAll() {
    if (!_db) return;
    exec("DELETE FROM kv");
    wrote();
}

void SettingsStore::transaction(const std::function<void()>& fn) {
    // Only the depth is tracked here, and Leave restores it even when fn throws. An exception from
    // an inner call undoes the writes only if it also leaves the outermost fn; caught in between,
    // they stay part of the outer transaction.
    if (_txDepth > 0 || !_db) {
        ++_txDepth;
        struct Leave {
            int& depth;
            ~Leave() { --depth; }
        } leave{_txDepth};
        fn();
        return;
    }
    // Without a transaction the writes still go, one by one.
    if (!exec("BEGIN IMMEDIATE")) {
        fn();
        return;
    }
    // fn may close the store or open another one. The remembered handle keeps COMMIT or ROLLBACK
    // from being sent to a different connection.
    sqlite3* const db = _db;
    _txDepth = 1;
    try {
        fn();
    } catch (...) {
        _txDepth = 0;
        if (_db == db) exec("ROLLBACK");
        throw;
    }
    _txDepth = 0;
    if (_db != db) return; // closed inside: SQLite rolled it back
    if (!exec("COMMIT")) {
        Log::error("[SettingsStore] a transaction could not be committed; none of its writes is kept");
        // A COMMIT that fails, for instance as busy, can leave the transaction open, and later
        // writes would then fall into it.
        exec("ROLLBACK");
        return;
    }
    // The commit counts on top of the writes inside: three sets in one transaction raise the count
    // by four.
    wrote();
}

// The target is absolute: with 10 writes done, n = 3 sets it to 13. Zero or a negative n disarms
// it.
void SettingsStore::killAfterWrite(int64_t n) { _killAt = n > 0 ? _writes + n : 0; }

void SettingsStore::wrote() {
    ++_writes;
    // SIGKILL cannot be caught, so no destructor or rollback of ours runs and the file is left as
    // a crash would leave it.
    if (_killAt > 0 && _writes >= _killAt) ::kill(::getpid(), SIGKILL);
}

// Setters do not depend on this, since a commit already sits in the journal. PASSIVE moves what it
// can without waiting for other readers or writers, so part of the journal may remain.
void SettingsStore::save() {
    if (_db && !_path.empty()) sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

} // namespace sl
