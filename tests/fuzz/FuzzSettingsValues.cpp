// Values in settings.db as another writer (or damage) may have left them: a row of any kind
// marker with any SQLite type in each column, read back through the store's typed reads.
//
// Input: byte 0 the kind marker, byte 1 the column types (bit 0: "i" as text, bit 1: "f" as
// text, bit 2: "s" as a blob, bit 3: "i" null, bit 4: "s" null), then 8 bytes of "i", 8 of "f",
// and the rest "s".
#include <sqlite3.h>

#include <cstring>

#include "kit/FuzzKit.h"
#include "platform/store/SettingsStore.h"

using namespace sl;

namespace {

void removeDb(const std::filesystem::path& p) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(p.string() + suffix, ec);
}

bool writeRow(const std::filesystem::path& p, const uint8_t* data, size_t size) {
    sqlite3* db = nullptr;
    if (sqlite3_open(p.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    sqlite3_exec(db, "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, i INTEGER, f REAL, s TEXT)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO kv VALUES ('k', ?1, ?2, ?3, ?4)", -1, &st, nullptr);
    const int kind = size > 0 ? static_cast<int8_t>(data[0]) : 0;
    const uint8_t types = size > 1 ? data[1] : 0;
    int64_t i = 0;
    double f = 0;
    const uint8_t* rest = data + std::min<size_t>(size, 2);
    size_t left = size - std::min<size_t>(size, 2);
    const size_t ni = std::min<size_t>(left, 8);
    std::memcpy(&i, rest, ni);
    rest += ni, left -= ni;
    const size_t nf = std::min<size_t>(left, 8);
    std::memcpy(&f, rest, nf);
    rest += nf, left -= nf;
    sqlite3_bind_int(st, 1, kind);
    const std::string iText(reinterpret_cast<const char*>(&i), ni);
    if (types & 8) sqlite3_bind_null(st, 2);
    else if (types & 1) sqlite3_bind_text(st, 2, iText.data(), static_cast<int>(iText.size()), SQLITE_TRANSIENT);
    else sqlite3_bind_int64(st, 2, i);
    const std::string fText = std::to_string(f);
    if (types & 2) sqlite3_bind_text(st, 3, fText.data(), static_cast<int>(fText.size()), SQLITE_TRANSIENT);
    else sqlite3_bind_double(st, 3, f);
    if (types & 16) sqlite3_bind_null(st, 4);
    else if (types & 4) sqlite3_bind_blob(st, 4, rest, static_cast<int>(left), SQLITE_TRANSIENT);
    else sqlite3_bind_text(st, 4, reinterpret_cast<const char*>(rest), static_cast<int>(left), SQLITE_TRANSIENT);
    sqlite3_step(st);
    sqlite3_finalize(st);
    return sqlite3_close(db) == SQLITE_OK;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    const auto file = fuzz::scratchDir() / "settings.db";
    removeDb(file);
    if (!writeRow(file, data, size)) return 0;
    SettingsStore store;
    store.openFile(file);
    (void)store.hasKey("k");
    (void)store.getInt("k", -7);
    (void)store.getFloat("k", -7.f);
    (void)store.getString("k", "default");
    store.close();
    return 0;
}
