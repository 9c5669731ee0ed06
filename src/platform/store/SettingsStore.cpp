/*
 * Keeps typed settings in one SQLite table, kv, held either in a file or in memory. Setters build
 * an Op that passes through write to apply, while getters go through lookup on one prepared
 * statement and fall back to the caller's default. openFile decides whether the file is used,
 * copied into memory or moved aside, and failOver makes the switch to memory when the file refuses
 * a write later on. A non-empty _path is the mark of a store on a file, so each change of
 * connection has to keep _path, the statements and the transaction state in step.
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
#include "platform/store/StoreVfs.h"

namespace sl {

namespace fs = std::filesystem;

// Starting in memory means the getters and setters have a table to work on before openFile is
// called.
SettingsStore::SettingsStore() { openMemory(); }
SettingsStore::~SettingsStore() { close(); }

SettingsStore& SettingsStore::instance() { return AppContext::current().get<SettingsStore>(); }

// The switch lives in the storevfs layer, through which openAt and readCopy open their files.
void SettingsStore::simulateFullDisk(bool full) { storevfs::setDiskFull(full); }

namespace {

// A file that cannot be used now (no space, no permission to write, a lock, an I/O error), as
// against one that reads as malformed: it is left as it is for a later start.
bool unavailable(int rc) {
    // Extended codes carry the primary code in their low byte: SQLITE_IOERR_READ is 266, and 266 &
    // 0xff gives 10, which is SQLITE_IOERR.
    switch (rc & 0xff) {
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_NOMEM:
    case SQLITE_NOLFS:
    case SQLITE_PROTOCOL:
        return true;
    default:
        return false;
    }
}

} // namespace

// Has to run before sqlite3_close, which refuses to close a connection that still has statements.
// Finalizing a null statement does nothing, so this may be called at any stage of opening.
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
    // A transaction whose callback closes or reopens the store sees this flag down and leaves the
    // new connection alone.
    _txOpen = false;
    _txOps.clear();
}

bool SettingsStore::exec(const char* sql) { return run(sql) == SQLITE_OK; }

// With quiet set the caller does the reporting. The message is SQLite's own allocation and is
// freed on both paths.
int SettingsStore::run(const char* sql, bool quiet) {
    char* err = nullptr;
    int rc = sqlite3_exec(_db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK && quiet) sqlite3_free(err);
    else if (rc != SQLITE_OK) {
        Log::error(std::string("[SettingsStore] ") + (err ? err : sqlite3_errstr(rc)));
        sqlite3_free(err);
    }
    return rc;
}

bool SettingsStore::prepare() {
    if (!exec("CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
              "i INTEGER, f REAL, s TEXT)"))
        return false;
    // The lookup fetches the rowid in place of the text, so that TextCell can find the text and
    // check its length before loading it.
    return sqlite3_prepare_v2(_db, "SELECT kind, i, f, rowid FROM kv WHERE key = ?1", -1, &_get, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(_db, "INSERT OR REPLACE INTO kv (key, kind, i, f, s) VALUES (?1, ?2, ?3, ?4, ?5)", -1,
                              &_put, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(_db, "DELETE FROM kv WHERE key = ?1", -1, &_del, nullptr) == SQLITE_OK;
}

// Gives an empty string for a database we may use, else the reason against it. *rc is an error
// only when SQLite could not read the file; for another program's database it stays SQLITE_OK,
// which openAt then classes as Damaged.
std::string SettingsStore::foreignReason(int* rc) {
    *rc = SQLITE_OK;
    auto unreadable = [&] {
        *rc = sqlite3_extended_errcode(_db);
        return std::string("it is not a readable database (") + sqlite3_errmsg(_db) + ")";
    };
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(_db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return unreadable();
    }
    bool anyTable = false, ours = false;
    int step;
    while ((step = sqlite3_step(st)) == SQLITE_ROW) {
        anyTable = true;
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (name && std::string(name) == "kv") ours = true;
    }
    sqlite3_finalize(st);
    if (step != SQLITE_DONE) return unreadable();
    // A database without tables is new, and prepare will make kv in it.
    if (!anyTable) return "";
    if (!ours) return "it is another program's database, without our table";
    std::set<std::string> columns;
    if (sqlite3_prepare_v2(_db, "PRAGMA table_info(kv)", -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            if (const auto* c = reinterpret_cast<const char*>(sqlite3_column_text(st, 1))) columns.insert(c);
    sqlite3_finalize(st);
    // The sets must be equal, so one extra or missing column makes the table foreign; the order of
    // columns does not matter.
    const std::set<std::string> want = {"key", "kind", "i", "f", "s"};
    return columns == want ? "" : "it is another program's database, whose kv table is not ours";
}

// Opens the file and lets it through step by step: readable and ours, journal mode set, check
// passed, table made. Anything but Ok leaves _db null and no statements. Unavailable tells
// openFile to leave the file in place, Damaged that it may be moved aside.
SettingsStore::Opened SettingsStore::openAt(const std::string& target, std::string* why) {
    // Callers build the reason from sqlite3_errmsg before this runs, while the connection is still
    // open; after the close that text would be gone.
    auto fail = [&](Opened how, std::string reason) {
        if (why) *why = std::move(reason);
        finalize();
        if (_db) sqlite3_close(_db);
        _db = nullptr;
        return how;
    };
    // NOFOLLOW: a symbolic link put in the file's place is refused, not opened through.
    if (const int rc = sqlite3_open_v2(target.c_str(), &_db,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, storevfs::name());
        rc != SQLITE_OK)
        return fail(unavailable(rc) ? Unavailable : Damaged,
                    std::string("it cannot be opened (") + (_db ? sqlite3_errmsg(_db) : "out of memory") + ")");
    sqlite3_extended_result_codes(_db, 1);
    // Another process's lock is waited for up to two seconds before it counts as SQLITE_BUSY.
    sqlite3_busy_timeout(_db, 2000);
    // Read before anything is written: a foreign file must stay exactly as it was.
    int rc = SQLITE_OK;
    std::string reason = foreignReason(&rc);
    if (!reason.empty()) return fail(unavailable(rc) ? Unavailable : Damaged, reason);
    // With a write-ahead journal, NORMAL syncs at checkpoints and not at each commit: a power cut
    // may lose the latest commits but does not break the database.
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL"})
        if (run(sql, true) != SQLITE_OK) {
            rc = sqlite3_extended_errcode(_db);
            return fail(unavailable(rc) ? Unavailable : Damaged,
                        std::string("it is not a readable database (") + sqlite3_errmsg(_db) + ")");
        }
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(check);
    // A sound database answers with a single row, "ok". Any other row describes damage, and no row
    // at all means that the check itself failed.
    const bool ok = rc == SQLITE_ROW && std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    // Read before the finalize, while the connection still holds the error of this statement.
    if (rc != SQLITE_ROW) rc = sqlite3_extended_errcode(_db);
    sqlite3_finalize(check);
    if (!ok)
        return fail(rc != SQLITE_ROW && unavailable(rc) ? Unavailable : Damaged,
                    rc == SQLITE_ROW ? "it fails its integrity check"
                                     : std::string("it cannot be checked (") + sqlite3_errstr(rc) + ")");
    // A new file on a full disk: its table cannot be made.
    if (sqlite3_db_readonly(_db, "main") != 1 && !prepare()) {
        rc = sqlite3_extended_errcode(_db);
        return fail(unavailable(rc) ? Unavailable : Damaged,
                    std::string("its table cannot be made (") + sqlite3_errmsg(_db) + ")");
    }
    // A read-only database also gets here, but without its statements, since prepare was skipped.
    // openFile looks for that case before it uses the store.
    return Ok;
}

// Replaces the current connection with a memory database holding a copy of it. Once the memory
// database is open the old connection is closed even if the copy failed, so on false the caller
// must open a fresh store or clean up.
bool SettingsStore::copyIntoMemory() {
    sqlite3* mem = nullptr;
    if (sqlite3_open(":memory:", &mem) != SQLITE_OK) {
        sqlite3_close(mem);
        return false;
    }
    sqlite3_backup* copy = sqlite3_backup_init(mem, "main", _db, "main");
    // A step of -1 copies every page in one call, and only SQLITE_DONE means that the copy is
    // whole.
    const bool copied = copy && sqlite3_backup_step(copy, -1) == SQLITE_DONE;
    sqlite3_backup_finish(copy);
    // The statements belong to the old connection; prepare makes new ones on the copy.
    finalize();
    sqlite3_close(_db);
    _db = mem;
    _txOpen = false;
    return copied && prepare();
}

// Tries each way of reading in turn until one yields a complete memory copy, which is then the
// store's connection. On false _db is null, and openFile falls back to an empty memory store.
bool SettingsStore::readCopy(const std::string& target) {
    // Plain reading needs the journal's shared index, which a full disk or a read-only folder may
    // not let SQLite make; exclusive locking keeps that index in memory instead; an immutable
    // open reads the main file alone (what the journal holds waits for a start with space).
    struct Way {
        const char* prefix;
        const char* pragma;
        int flags;
    };
    const Way ways[] = {{"", nullptr, 0},
                        {"", "PRAGMA locking_mode=EXCLUSIVE", 0},
                        {"file:", nullptr, SQLITE_OPEN_URI}};
    for (const auto& way : ways) {
        std::string name = way.prefix + target;
        if (way.flags & SQLITE_OPEN_URI) {
            std::string escaped;
            for (char c : target)
                if (c == '%' || c == '?' || c == '#') {
                    static const char* hex = "0123456789ABCDEF";
                    escaped += '%';
                    escaped += hex[(c >> 4) & 15];
                    escaped += hex[c & 15];
                } else {
                    escaped += c;
                }
            name = "file:" + escaped + "?immutable=1";
        }
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW | way.flags, storevfs::name()) ==
            SQLITE_OK) {
            // run, foreignReason and copyIntoMemory all work on _db, so the candidate is put there
            // first.
            _db = db;
            int rc = SQLITE_OK;
            if ((!way.pragma || run(way.pragma, true) == SQLITE_OK) && foreignReason(&rc).empty() && copyIntoMemory())
                return true;
            // copyIntoMemory may have closed the candidate and put its own database in _db, so the
            // handle to close is read again.
            db = _db;
        }
        finalize();
        sqlite3_close(db);
        _db = nullptr;
    }
    return false;
}

namespace {

bool isLink(const fs::path& p) {
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(p, ec));
}

// Looks at the name itself, so a link whose target is gone still counts as present.
bool present(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

fs::path withSuffix(fs::path p, const std::string& suffix) {
    // Appends to the name without a separator: settings.db with -wal gives settings.db-wal, as
    // SQLite names its journal.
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
    // The journals follow the main file under its new name. Left behind, they would lie beside the
    // fresh database opened at the old name.
    for (const char* side : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (present(withSuffix(path, side))) fs::rename(withSuffix(path, side), withSuffix(aside, side), ignored);
    }
    return aside;
}

} // namespace

// True only when the store works on the file. False still leaves a memory store, holding the
// file's settings if they could be copied and empty if not.
bool SettingsStore::openFile(const fs::path& path) {
    close();
    if (const char* n = std::getenv("SUMLACE_KILL_AFTER_WRITE"); n && *n) killAfterWrite(std::atoll(n));
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    // The folder's own links (a home folder elsewhere) are the player's; only the file's name
    // must not be one, so NOFOLLOW is given the folder's resolved path.
    fs::path file = path;
    // If the folder cannot be resolved, the path is used as it was given.
    if (path.has_parent_path())
        if (fs::path dir = fs::canonical(path.parent_path(), ec); !ec) file = dir / path.filename();
    // A link in a journal's place would take our writes elsewhere: it goes before the open.
    for (const char* side : {"-wal", "-shm"}) {
        const fs::path p = withSuffix(file, side);
        if (!isLink(p)) continue;
        std::error_code e;
        const fs::path aside = withSuffix(p, ".symlink-" + std::to_string(Clock::nowUtcMillis()));
        fs::rename(p, aside, e);
        // When the rename fails, the link itself is removed; its target is not touched.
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
    std::error_code st;
    // The kind of file is settled before openAt touches it. A link, a special file or a Damaged
    // result falls through to the moving aside below; Ok and Unavailable return from their own
    // branches.
    if (isLink(file)) why = "it is a symbolic link, which is not followed";
    else if (present(file) && !fs::is_regular_file(fs::symlink_status(file, st)))
        why = "it is not a regular file"; // a pipe or a device would hang or feed the reader
    else if (const Opened how = openAt(file.string(), &why); how == Ok) {
        if (sqlite3_db_readonly(_db, "main") == 1) {
            // Writes would fail one by one; the progress is read and the file left as it is.
            const bool copied = copyIntoMemory();
            keepInMemory(path, copied ? "it is read-only" : "it is read-only, and could not be read");
            if (!copied) openMemory();
            return false;
        }
        // Set only once the open has succeeded, because from here on write and save treat the
        // store as being on a file.
        _path = path;
        return true;
    } else if (how == Unavailable) {
        // Not damage: the file stays as it is for a start that can use it.
        const bool copied = readCopy(file.string());
        keepInMemory(path, copied ? why : why + ", and it could not be read");
        if (!copied) openMemory();
        return false;
    }
    if (present(file)) {
        std::string error;
        const auto aside = moveAside(file, isLink(file) ? ".symlink-" : ".corrupt-", &error);
        if (!aside) {
            Log::error("[SettingsStore] " + path.string() + " is not a readable settings database and cannot be moved aside (" +
                       error + "; " + why + "); settings are kept in memory only");
            // The file that could not be moved stays where it is, and no second open is tried over
            // it.
            openMemory();
            return false;
        }
        Log::error("[SettingsStore] " + path.string() + " is not a readable settings database; moved it to " +
                   aside->string() + " and started a fresh store (" + why + ")");
        // The name is free now, so this open creates a new database there. If that fails too, the
        // store ends up in memory.
        if (openAt(file.string(), nullptr) == Ok) {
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

// Only reports; the switch to memory is made by the caller.
void SettingsStore::keepInMemory(const fs::path& path, const std::string& why) {
    Log::error("[SettingsStore] cannot write the data folder: " + path.string() + ": " + why +
               "; progress of this run is kept in memory only");
}

int SettingsStore::apply(const Op& op) {
    sqlite3_stmt* const st = op.type == Op::Put ? _put : _del;
    if (op.type == Op::DeleteAll) return run("DELETE FROM kv", true);
    if (!st) return SQLITE_MISUSE;
    // SQLite refuses to bind to a statement that is still in the middle of a run, so it is reset
    // first.
    sqlite3_reset(st);
    // SQLITE_TRANSIENT makes SQLite take its own copy of the text, so the binding does not depend
    // on how long op lives.
    sqlite3_bind_text(st, 1, op.key.data(), static_cast<int>(op.key.size()), SQLITE_TRANSIENT);
    if (op.type == Op::Put) {
        sqlite3_bind_int(st, 2, op.kind);
        sqlite3_bind_int64(st, 3, op.i);
        sqlite3_bind_double(st, 4, op.f);
        sqlite3_bind_text(st, 5, op.s.data(), static_cast<int>(op.s.size()), SQLITE_TRANSIENT);
    }
    const int rc = sqlite3_step(st);
    // Ends the run, so that the statement holds no lock between writes.
    sqlite3_reset(st);
    return rc == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(_db);
}

// All changes to settings come through here. An unavailable file moves the store to memory; any
// other error is logged and the store stays where it is.
void SettingsStore::write(Op op) {
    if (!_db) return;
    const bool onFile = !_path.empty();
    // Listed before it is tried, so that a refused write is itself among those replayed on the
    // memory copy, and is not applied once more below.
    if (onFile && _txOpen) _txOps.push_back(op);
    int rc = apply(op);
    if (rc != SQLITE_OK && onFile && unavailable(rc)) {
        const bool replayed = _txOpen;
        failOver(sqlite3_errstr(rc));
        rc = replayed ? SQLITE_OK : apply(op);
    }
    if (rc != SQLITE_OK) {
        const std::string what = op.type == Op::Put ? "write of " + op.key : op.type == Op::Del ? "removal of " + op.key : "removal of every key";
        Log::error("[SettingsStore] " + what + " failed: " + sqlite3_errstr(rc));
    }
    wrote();
}

void SettingsStore::failOver(const std::string& why) {
    // Both are saved first, since the calls below reset _path and _txOpen.
    const fs::path path = _path;
    const bool inTx = _txOpen;
    // What the file holds stays as it was before the refused write; the run goes on with a
    // copy of it plus this transaction's writes so far.
    if (!sqlite3_get_autocommit(_db)) run("ROLLBACK", true);
    if (!copyIntoMemory()) {
        openMemory();
        keepInMemory(path, why + ", and its settings could not be read back");
    } else {
        keepInMemory(path, why);
    }
    // From now on the store counts as a memory store, so later errors do not come back here.
    _path.clear();
    // The caller is still inside its transaction, so one is opened on the new connection for its
    // COMMIT or ROLLBACK to end.
    if (inTx && run("BEGIN", true) == SQLITE_OK) {
        _txOpen = true;
        for (const Op& op : _txOps) apply(op);
    }
    _txOps.clear();
}

// Only the field that matches kind carries the value; the setters pass zero or an empty text for
// the others.
void SettingsStore::put(std::string_view key, int kind, int64_t i, double f, std::string_view s) {
    write(Op{Op::Put, std::string(key), kind, i, f, std::string(s)});
}

namespace {
// Runs the lookup and hands the row to f; false when the key is absent.
template <class F> bool lookup(sqlite3_stmt* st, std::string_view key, F&& f) {
    // A store without statements answers as if the key were absent, so getters return their
    // default.
    if (!st) return false;
    sqlite3_reset(st);
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    bool found = sqlite3_step(st) == SQLITE_ROW;
    // The row's columns can be read only until the reset, so f must take what it needs before it
    // returns.
    if (found) f(st);
    sqlite3_reset(st);
    return found;
}

// A value of another kind than the caller reads is damage (or a foreign write): say so, since the
// caller then goes on with its default.
void wrongKind(std::string_view key, int stored, const char* wanted) {
    static const char* const names[] = {"?", "a whole number", "a decimal number", "a text"};
    // A kind outside 1 to 3 uses entry 0, so a stored 7 is reported as "?".
    Log::error("[SettingsStore] \"" + std::string(key) + "\" holds " + names[stored >= 1 && stored <= 3 ? stored : 0] +
               ", not " + wanted + "; its default is used");
}
} // namespace

int SettingsStore::getInt(std::string_view key, int def) const {
    int out = def;
    lookup(_get, key, [&](sqlite3_stmt* st) {
        const int kind = sqlite3_column_int(st, 0);
        // Read as 64 bits so that a number too big is noticed before the cast: 3000000000 is over
        // 2147483647, so it is logged and the default is returned.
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

// The float is widened to a double for storage, so a finite value comes back equal.
void SettingsStore::setFloat(std::string_view key, float value) { put(key, KindFloat, 0, value, ""); }

namespace {
// The stored text of a row, opened where it lies so that its length is known before any of it is
// read (a SELECT of the column would load the whole of it first).
struct TextCell {
    // Closed by the destructor, so a TextCell must not be copied: both copies would close the same
    // handle.
    sqlite3_blob* blob = nullptr;
    TextCell(sqlite3* db, sqlite3_int64 row) {
        if (sqlite3_blob_open(db, "main", "kv", "s", row, 0, &blob) != SQLITE_OK) {
            sqlite3_blob_close(blob);
            blob = nullptr;
        }
    }
    ~TextCell() { sqlite3_blob_close(blob); }
    // Zero stands for an empty text as well as for a failed open, so callers test blob first.
    size_t size() const { return blob ? static_cast<size_t>(sqlite3_blob_bytes(blob)) : 0; }
};
} // namespace

std::string SettingsStore::getString(std::string_view key, std::string_view def, size_t maxBytes) const {
    std::string out(def);
    lookup(_get, key, [&](sqlite3_stmt* st) {
        const int kind = sqlite3_column_int(st, 0);
        if (kind != KindString) {
            wrongKind(key, kind, "a text");
            return;
        }
        TextCell cell(_db, sqlite3_column_int64(st, 3));
        if (!cell.blob) {
            Log::error("[SettingsStore] \"" + std::string(key) + "\" cannot be read (" + sqlite3_errmsg(_db) +
                       "); its default is used");
            return;
        }
        // A text of exactly maxBytes is still returned: with a limit of 100, 100 bytes pass and
        // 101 give the default.
        if (cell.size() > maxBytes) {
            Log::error("[SettingsStore] \"" + std::string(key) + "\" holds " + std::to_string(cell.size()) +
                       " bytes, over its limit of " + std::to_string(maxBytes) + "; its default is used");
            return;
        }
        std::string text(cell.size(), '\0');
        if (sqlite3_blob_read(cell.blob, text.data(), static_cast<int>(text.size()), 0) == SQLITE_OK) out = std::move(text);
    });
    return out;
}

// Gives nullopt for an absent key, a value of another kind and a text that cannot be opened; an
// empty text gives 0.
std::optional<size_t> SettingsStore::textSize(std::string_view key) const {
    std::optional<size_t> size;
    lookup(_get, key, [&](sqlite3_stmt* st) {
        if (sqlite3_column_int(st, 0) != KindString) return;
        if (TextCell cell(_db, sqlite3_column_int64(st, 3)); cell.blob) size = cell.size();
    });
    return size;
}

void SettingsStore::setString(std::string_view key, std::string_view value) { put(key, KindString, 0, 0, value); }

// True for a value of any kind, so a getter of another kind may still return its default.
bool SettingsStore::hasKey(std::string_view key) const {
    return lookup(_get, key, [](sqlite3_stmt*) {});
}

void SettingsStore::deleteKey(std::string_view key) { write(Op{Op::Del, std::string(key), 0, 0, 0, {}}); }

void SettingsStore::deleteAll() { write(Op{Op::DeleteAll, {}, 0, 0, 0, {}}); }

// Groups the writes of fn into one commit, or a rollback if it throws.
void SettingsStore::transaction(const std::function<void()>& fn) {
    // A nested call joins the outer transaction and commits nothing itself. If it throws and the
    // outer callback lets the exception pass, the whole of the outer transaction is rolled back.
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
    if (int rc = run("BEGIN IMMEDIATE", true); rc != SQLITE_OK) {
        // No transaction is open yet, so failOver has nothing to replay; the BEGIN below is then
        // tried on the memory store.
        if (!_path.empty() && unavailable(sqlite3_extended_errcode(_db))) failOver(sqlite3_errmsg(_db));
        if (run("BEGIN IMMEDIATE") != SQLITE_OK) {
            fn();
            return;
        }
    }
    _txOpen = true;
    _txDepth = 1;
    // Runs on every way out, the rethrow included, so that the next call does not take itself for
    // a nested one.
    struct Leave {
        SettingsStore& store;
        ~Leave() {
            store._txDepth = 0;
            store._txOpen = false;
            store._txOps.clear();
        }
    } leave{*this};
    try {
        fn();
    } catch (...) {
        // fn may have closed the store or opened another file before it threw; there is then no
        // transaction of ours to undo.
        if (_db && _txOpen && !sqlite3_get_autocommit(_db)) run("ROLLBACK");
        throw;
    }
    if (!_db || !_txOpen) return; // closed inside: SQLite rolled it back
    int rc = run("COMMIT", true);
    if (rc != SQLITE_OK && !_path.empty() && unavailable(sqlite3_extended_errcode(_db))) {
        failOver(sqlite3_errmsg(_db));
        // failOver leaves _txOpen set only if it could begin a transaction on the memory store,
        // and that one is committed here.
        rc = _txOpen ? run("COMMIT", true) : SQLITE_ERROR;
    }
    if (rc != SQLITE_OK) {
        Log::error(std::string("[SettingsStore] a transaction could not be committed (") + sqlite3_errmsg(_db) +
                   "); none of its writes is kept");
        // A failed COMMIT can leave the transaction open, and the next BEGIN would then be
        // refused.
        if (!sqlite3_get_autocommit(_db)) run("ROLLBACK", true);
        return;
    }
    wrote();
}

// Counts from now: with 5 writes made, n = 3 sets _killAt to 8. A transaction of two puts makes 6
// and 7 and its commit makes 8, so the process dies just after that commit. Zero or less switches
// it off.
void SettingsStore::killAfterWrite(int64_t n) { _killAt = n > 0 ? _writes + n : 0; }

void SettingsStore::wrote() {
    ++_writes;
    if (_killAt > 0 && _writes >= _killAt) ::kill(::getpid(), SIGKILL);
}

// Moves journal pages into the main file as far as that goes without waiting for other
// connections. Committed writes are already in the journal, so pages left over are still read from
// there; a memory store has nothing to move.
void SettingsStore::save() {
    if (_db && !_path.empty()) sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

} // namespace sl
