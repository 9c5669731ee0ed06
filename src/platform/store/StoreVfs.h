#pragma once
// The file layer the settings store opens its database through: the system's own, with one test
// hook that makes every write fail as a full disk does (SQLITE_FULL), so the store's handling of
// a full disk can be tried where no small file system can be mounted.
namespace sl::storevfs {

// The registered layer's name, for sqlite3_open_v2.
const char* name();
// While on, every write to a file opened through the layer fails with SQLITE_FULL; process-wide,
// as a full disk is.
void setDiskFull(bool full);

} // namespace sl::storevfs
