// Files the store must not adopt: a symbolic link in the database's (or its journal's) place,
// and another program's SQLite file. Each is set aside with a log line, left exactly as it
// was, and a fresh store of ours starts.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"
#include "platform/core/Files.h"
#include "testkit/TempDir.h"

using namespace sl;
namespace fs = std::filesystem;

namespace {

// A file that readText cannot deliver counts as an empty string, so a comparison with bytes saved
// earlier still fails when the file has gone.
std::string bytesOf(const fs::path& p) { return files::readText(p).value_or(""); }

// An SQLite file made with the given schema, closed in rollback-journal mode (one file).
void makeDatabase(const fs::path& p, const char* sql) {
    // ASSERT macros return from this helper alone: after a failure here the calling test carries
    // on with its next line.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// Counts directory entries whose name starts with prefix; rfind with position 0 tests the start of
// the name and nothing further. Entries are judged by name, so a dangling link counts too.
int countNamed(const fs::path& dir, const std::string& prefix) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind(prefix, 0) == 0) ++n;
    return n;
}

} // namespace

TEST(SettingsStoreRefusal, ALinkInTheDatabasesPlaceIsNeverFollowed) {
    struct Case {
        const char* name;
        const char* targetSql; // nullptr: the link dangles
    };
    // The second target has the store's own table layout, so its refusal has to rest on the link
    // itself and not on what the file contains.
    const Case cases[] = {
        {"to another app's database", "CREATE TABLE prefs (k TEXT, v TEXT); INSERT INTO prefs VALUES ('token', 'x');"},
        {"to a store of ours", "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, i INTEGER, f REAL, s TEXT);"},
        {"to nothing", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const fs::path target = dir / "elsewhere.db", file = dir / "settings.db";
        if (c.targetSql) makeDatabase(target, c.targetSql);
        const std::string before = c.targetSql ? bytesOf(target) : "";
        // A symbolic link may be created before its target exists, so this one line also serves
        // the dangling case.
        fs::create_symlink(target, file);

        // The capture starts after the files are laid out, and the inner scope destroys the store
        // before the files are inspected and opened again.
        LogCapture log;
        {
            SettingsStore s;
            ASSERT_TRUE(s.openFile(file));
            s.setInt("level", 3);
            EXPECT_EQ(log.count("is a symbolic link, which is not followed"), 1) << log.text();
            // Together with the check above, this shows that the refusal is the store's sole
            // message: starting the fresh file adds none.
            EXPECT_EQ(log.count("[SettingsStore]"), 1) << log.text();
        }
        // symlink_status looks at the entry itself; fs::status would follow a link and report on
        // its target.
        EXPECT_FALSE(fs::is_symlink(fs::symlink_status(file))) << "a real file of ours took its place";
        EXPECT_EQ(countNamed(dir.path(), "settings.db.symlink-"), 1) << "the link is kept aside, as a link";
        if (c.targetSql) {
            EXPECT_EQ(bytesOf(target), before) << "the target is untouched";
        }
        // SQLite puts its write-ahead log beside the database it opened, so this name would betray
        // an opening through the link.
        EXPECT_FALSE(fs::exists(dir / "elsewhere.db-wal"));
        // A store that had fallen back to memory would lose the value with its object; reading 3
        // from a second store proves it reached the file.
        SettingsStore again;
        ASSERT_TRUE(again.openFile(file));
        EXPECT_EQ(again.getInt("level", 0), 3);
    }
}

TEST(SettingsStoreRefusal, ALinkInAJournalsPlaceIsSetAsideBeforeTheOpen) {
    test::TempDir dir;
    const fs::path file = dir / "settings.db", victim = dir / "victim.txt";
    { std::ofstream(victim) << "keep me"; }
    // SQLite derives the log's name by adding -wal to the database name. The link waits there
    // before settings.db exists.
    fs::create_symlink(victim, dir / "settings.db-wal");
    LogCapture log;
    {
        SettingsStore s;
        ASSERT_TRUE(s.openFile(file));
        // Ten thousand characters give the journal real content, so a followed link would
        // overwrite the seven bytes of victim.txt.
        s.setString("normal", std::string(10000, 'n'));
    }
    EXPECT_EQ(bytesOf(victim), "keep me");
    EXPECT_EQ(log.count("settings.db-wal is a symbolic link"), 1) << log.text();
    SettingsStore again;
    ASSERT_TRUE(again.openFile(file));
    EXPECT_EQ(again.getString("normal", "").size(), 10000u);
}

TEST(SettingsStoreRefusal, AForeignDatabaseIsMovedAsideUnwritten) {
    // One file lacks the kv table and the other has a kv table with different columns, so finding
    // the table's name is not enough to adopt a file.
    const struct {
        const char* name;
        const char* sql;
    } cases[] = {
        {"no table of ours", "CREATE TABLE prefs (k TEXT, v TEXT); INSERT INTO prefs VALUES ('a', 'b');"},
        {"a kv table of another shape", "CREATE TABLE kv (key TEXT, value BLOB); INSERT INTO kv VALUES ('a', 'b');"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const fs::path file = dir / "settings.db";
        makeDatabase(file, c.sql);
        const std::string before = bytesOf(file);
        LogCapture log;
        {
            SettingsStore s;
            ASSERT_TRUE(s.openFile(file));
            // This write goes to the fresh store at the old path; the comparison further down
            // shows that it did not reach the file set aside.
            s.setInt("level", 2);
            EXPECT_TRUE(log.contains("is not a readable settings database; moved it to")) << log.text();
            EXPECT_TRUE(log.contains("another program's database")) << log.text();
        }
        fs::path aside;
        // Names with -wal or -shm are passed over, so that a side file under the same prefix is
        // not compared in place of the database.
        for (const auto& e : fs::directory_iterator(dir.path()))
            if (e.path().filename().string().rfind("settings.db.corrupt-", 0) == 0 &&
                e.path().filename().string().find("-wal") == std::string::npos &&
                e.path().filename().string().find("-shm") == std::string::npos)
                aside = e.path();
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(bytesOf(aside), before) << "not a byte of it written, not even the journal mode";
        SettingsStore again;
        ASSERT_TRUE(again.openFile(file));
        EXPECT_EQ(again.getInt("level", 0), 2);
    }
}

// The refusal concerns the file's own entry. A link higher up in the path is accepted without any
// message from the store.
TEST(SettingsStoreRefusal, AFolderReachedThroughALinkIsStillUsed) {
    test::TempDir dir;
    fs::create_directories(dir / "real");
    fs::create_directory_symlink(dir / "real", dir / "data");
    LogCapture log;
    {
        SettingsStore s;
        ASSERT_TRUE(s.openFile(dir / "data" / "settings.db"));
        s.setInt("level", 4);
    }
    EXPECT_FALSE(log.contains("[SettingsStore]")) << log.text();
    SettingsStore again;
    ASSERT_TRUE(again.openFile(dir / "data" / "settings.db"));
    EXPECT_EQ(again.getInt("level", 0), 4);
}
