#pragma once
// The engine's key-value settings store: one SQLite file in the data folder. Values are typed
// (int, float, text); reading a key with the other type gives the caller's default. Each setter
// commits before it returns, so a killed process keeps everything already set. A file that is
// not a readable database of ours (damaged, or another program's SQLite file without our table)
// is moved aside (kept for inspection) and a fresh store starts; so is a symbolic link in the
// file's place, whose target is never opened. A file that cannot be used now (a full disk, a
// read-only file or folder, a lock, an I/O error) is not damage: it is left untouched, read into
// memory where it can be, and the run keeps its changes in memory only, said in one log line;
// the same happens when a write is refused for lack of space in the middle of a run (the file
// keeps everything up to the refused write). Writes made inside transaction() land together at
// its end, or not at all.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace sl {

class SettingsStore {
public:
    SettingsStore();
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The current app context's store. Until openFile is called it lives in memory.
    static SettingsStore& instance();

    // Opens (or creates) the database file; closes any previous one. False when the file cannot
    // be written (read-only, or neither it nor a fresh one opens), in which case the store keeps
    // working in memory, on a copy of the file when it could be read.
    bool openFile(const std::filesystem::path& path);
    void openMemory();
    void close();
    const std::filesystem::path& path() const { return _path; }

    int getInt(std::string_view key, int def) const;
    void setInt(std::string_view key, int value);
    float getFloat(std::string_view key, float def) const;
    void setFloat(std::string_view key, float value);
    // No stored text the game reads comes near this; a larger one is refused unread.
    static constexpr size_t kMaxTextBytes = 1u << 20;
    // A text longer than maxBytes is refused before any of it is read: one log line, and def.
    std::string getString(std::string_view key, std::string_view def, size_t maxBytes = kMaxTextBytes) const;
    // The length in bytes of the text stored under key, found without reading it; nullopt when
    // the key holds no text.
    std::optional<size_t> textSize(std::string_view key) const;
    void setString(std::string_view key, std::string_view value);
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();
    // Checkpoints the journal into the main file.
    void save();

    // Runs fn with every write it makes in one SQLite transaction, committed when fn returns
    // (rolled back if it throws). A transaction inside another joins the outer one.
    void transaction(const std::function<void()>& fn);
    bool inTransaction() const { return _txDepth > 0; }

    // For crash tests. Every set, delete and commit is a write; writes() counts them. After
    // killAfterWrite(n) the process kills itself (SIGKILL) right after the n-th write from
    // then on has landed (inside a transaction: run but not yet committed). 0 disarms.
    // openFile arms it from the environment variable SUMLACE_KILL_AFTER_WRITE.
    int64_t writes() const { return _writes; }
    void killAfterWrite(int64_t n);
    // For full-disk tests where no small file system can be mounted: while on, every write to
    // any store file fails as on a full disk (SQLITE_FULL). Process-wide, as a disk is.
    static void simulateFullDisk(bool full);

private:
    enum Kind { KindInt = 1, KindFloat = 2, KindString = 3 };
    enum Opened { Ok, Damaged, Unavailable };
    // One write, kept while a transaction is open so that it can be made again in memory.
    struct Op {
        enum Type { Put, Del, DeleteAll } type;
        std::string key;
        int kind;
        int64_t i;
        double f;
        std::string s;
    };
    // Damaged or Unavailable with the reason in *why when the file is not a usable store of ours.
    Opened openAt(const std::string& target, std::string* why);
    // Replaces the open database by an in-memory copy of it.
    bool copyIntoMemory();
    // Opens the file read-only, without writing anything beside it, into an in-memory copy.
    bool readCopy(const std::string& target);
    bool prepare();
    void finalize();
    void put(std::string_view key, int kind, int64_t i, double f, std::string_view s);
    void write(Op op);
    int apply(const Op& op);
    // The file refused a write for lack of space or access: the run goes on in memory.
    void failOver(const std::string& why);
    static void keepInMemory(const std::filesystem::path& path, const std::string& why);
    bool exec(const char* sql);
    // The SQLite result; logged unless quiet.
    int run(const char* sql, bool quiet = false);
    // Why the open database is not a settings store of ours, or "" when it is (or is new); a
    // failure to read sets *rc.
    std::string foreignReason(int* rc);
    void wrote();

    sqlite3* _db = nullptr;
    sqlite3_stmt* _get = nullptr;
    sqlite3_stmt* _put = nullptr;
    sqlite3_stmt* _del = nullptr;
    std::filesystem::path _path;
    int _txDepth = 0;
    bool _txOpen = false; // our BEGIN is open on _db
    std::vector<Op> _txOps;
    int64_t _writes = 0;
    int64_t _killAt = 0;
};

} // namespace sl
