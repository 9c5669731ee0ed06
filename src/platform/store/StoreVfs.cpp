#include "platform/store/StoreVfs.h"

#include <sqlite3.h>

#include <atomic>
#include <cstddef>
#include <mutex>

namespace sl::storevfs {

namespace {

std::atomic<bool> gFull{false};
sqlite3_vfs gVfs;
sqlite3_vfs* gBase = nullptr;

// A file of the layer is the base layer's file followed by the base's method table, which the
// hooked methods call; every other method is the base's own.
struct Tail {
    const sqlite3_io_methods* base;
};

Tail& tailOf(sqlite3_file* f) {
    return *reinterpret_cast<Tail*>(reinterpret_cast<char*>(f) + ((gBase->szOsFile + alignof(Tail) - 1) / alignof(Tail)) * alignof(Tail));
}

int hookedWrite(sqlite3_file* f, const void* data, int n, sqlite3_int64 at) {
    if (gFull.load()) return SQLITE_FULL;
    return tailOf(f).base->xWrite(f, data, n, at);
}

int hookedTruncate(sqlite3_file* f, sqlite3_int64 size) {
    sqlite3_int64 now = 0;
    if (gFull.load() && tailOf(f).base->xFileSize(f, &now) == SQLITE_OK && size > now) return SQLITE_FULL;
    return tailOf(f).base->xTruncate(f, size);
}

// One hooked table per base table met (the base picks one by the file's locking style).
struct Hooked {
    const sqlite3_io_methods* base = nullptr;
    sqlite3_io_methods methods{};
};
std::mutex gTablesLock;
Hooked gTables[4];

const sqlite3_io_methods* hookedFor(const sqlite3_io_methods* base) {
    std::lock_guard<std::mutex> hold(gTablesLock);
    for (auto& t : gTables) {
        if (t.base == base) return &t.methods;
        if (!t.base) {
            t.base = base;
            t.methods = *base;
            t.methods.xWrite = hookedWrite;
            t.methods.xTruncate = hookedTruncate;
            return &t.methods;
        }
    }
    return base; // more styles than expected: that file is simply not hooked
}

int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    const int rc = gBase->xOpen(gBase, name, f, flags, outFlags);
    if (rc != SQLITE_OK || !f->pMethods) return rc;
    tailOf(f).base = f->pMethods;
    f->pMethods = hookedFor(f->pMethods);
    return rc;
}

void registerOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        gBase = sqlite3_vfs_find(nullptr);
        gVfs = *gBase;
        gVfs.zName = "sumlace";
        gVfs.pNext = nullptr;
        gVfs.szOsFile = static_cast<int>(((gBase->szOsFile + alignof(Tail) - 1) / alignof(Tail)) * alignof(Tail) + sizeof(Tail));
        gVfs.xOpen = open;
        // The base layer's other entries take the vfs pointer only for its own data.
        gVfs.pAppData = gBase->pAppData;
        sqlite3_vfs_register(&gVfs, 0);
    });
}

} // namespace

const char* name() {
    registerOnce();
    return "sumlace";
}

void setDiskFull(bool full) { gFull.store(full); }

} // namespace sl::storevfs
