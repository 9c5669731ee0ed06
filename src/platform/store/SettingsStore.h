#pragma once
// The engine's key-value settings store: one SQLite file in the data folder. Values are typed
// (int, float, text); reading a key with the other type gives the caller's default. Each setter
// commits before it returns, so a killed process keeps everything already set. A file that is
// not a readable database is moved aside (kept for inspection) and a fresh store starts; a
// read-only file is read into memory and left untouched.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace sl {

class SettingsStore {
public:
    SettingsStore();
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The process-wide store. Until openFile is called it lives in memory.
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
    std::string getString(std::string_view key, std::string_view def) const;
    void setString(std::string_view key, std::string_view value);
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();
    // Checkpoints the journal into the main file.
    void save();

private:
    enum Kind { KindInt = 1, KindFloat = 2, KindString = 3 };
    bool openAt(const std::string& target);
    // Replaces the open database by an in-memory copy of it.
    bool copyIntoMemory();
    bool prepare();
    void finalize();
    void put(std::string_view key, int kind, int64_t i, double f, std::string_view s);
    bool exec(const char* sql);

    sqlite3* _db = nullptr;
    sqlite3_stmt* _get = nullptr;
    sqlite3_stmt* _put = nullptr;
    sqlite3_stmt* _del = nullptr;
    std::filesystem::path _path;
};

} // namespace sl
