// A store file that cannot be written now (a full disk, a read-only folder) is not damage: it
// stays where it is, the run reads it and keeps its own changes in memory with one log line,
// and a later start with room finds every change made before the disk filled. Tried on a small
// file system of the test's own where the machine allows mounting one, and always through the
// hook that fails every write as a full disk does.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"
#include "testkit/SmallDisk.h"
#include "testkit/TempDir.h"

using namespace sl;
namespace fs = std::filesystem;

namespace {

constexpr const char* kLine = "cannot write the data folder";

int setAside(const fs::path& dir) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".corrupt-") != std::string::npos) ++n;
    return n;
}

// What a player's progress looks like to the store.
void plantIn(SettingsStore& s) {
    s.setInt("level", 7);
    s.setString("normal", std::string(3000, 's'));
    s.transaction([&] {
        s.setInt("classic_1_levelWin", 6);
        s.setFloat("avg", 1.5f);
    });
}

void plant(const fs::path& file) {
    SettingsStore s;
    ASSERT_TRUE(s.openFile(file));
    plantIn(s);
}

void expectPlanted(const SettingsStore& s) {
    EXPECT_EQ(s.getInt("level", 0), 7);
    EXPECT_EQ(s.getString("normal", "").size(), 3000u);
    EXPECT_EQ(s.getInt("classic_1_levelWin", 0), 6);
    EXPECT_FLOAT_EQ(s.getFloat("avg", 0), 1.5f);
}

struct Full {
    explicit Full(bool on = true) { SettingsStore::simulateFullDisk(on); }
    ~Full() { SettingsStore::simulateFullDisk(false); }
};

} // namespace

// The disk fills during a run: the refused write and the ones after it are this run's alone,
// the store goes on in memory, and what the file held before stays there whole.
TEST(SettingsStoreUnwritable, AWriteRefusedForSpaceMovesTheRunIntoMemory) {
    struct Case {
        const char* name;
        std::function<void(SettingsStore&)> write;
    };
    const Case cases[] = {
        {"a single write", [](SettingsStore& s) { s.setInt("level", 8); }},
        {"a transaction, refused at its commit",
         [](SettingsStore& s) {
             s.transaction([&] {
                 s.setInt("level", 8);
                 s.setInt("classic_1_levelWin", 7);
             });
         }},
        {"a transaction with a large value, refused inside it",
         [](SettingsStore& s) {
             s.transaction([&] {
                 s.setInt("level", 8);
                 s.setString("normal", std::string(4 << 20, 'n')); // spills out of the page cache
                 s.setInt("classic_1_levelWin", 7);
             });
         }},
        {"a removal", [](SettingsStore& s) { s.deleteKey("normal"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const auto file = dir / "settings.db";
        plant(file);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        {
            SettingsStore s;
            ASSERT_TRUE(s.openFile(file));
            LogCapture log;
            {
                Full full;
                c.write(s);
            }
            EXPECT_EQ(log.count(kLine), 1) << log.text();
            EXPECT_TRUE(log.contains("progress of this run is kept in memory only")) << log.text();
            EXPECT_TRUE(s.path().empty()) << "the store no longer claims the file";
            // The run sees what it did, and goes on doing it.
            if (std::string(c.name) == "a removal") EXPECT_FALSE(s.hasKey("normal"));
            else EXPECT_EQ(s.getInt("level", 0), 8);
            s.transaction([&] { s.setInt("later", 1); });
            EXPECT_EQ(s.getInt("later", 0), 1);
            EXPECT_EQ(log.count("[SettingsStore]"), 1) << "one line for the run, not one per write:\n" << log.text();
        }
        EXPECT_EQ(setAside(dir.path()), 0);
        SettingsStore again;
        LogCapture log;
        ASSERT_TRUE(again.openFile(file));
        EXPECT_EQ(log.count("[SettingsStore]"), 0) << log.text();
        expectPlanted(again);
        EXPECT_FALSE(again.hasKey("later"));
    }
}

// A full disk before the start: the store reads the player's progress and writes nothing.
TEST(SettingsStoreUnwritable, AFullDiskAtTheStartReadsTheProgressAndKeepsTheFile) {
    test::TempDir dir;
    const auto file = dir / "settings.db";
    plant(file);
    ASSERT_FALSE(HasFatalFailure());
    const std::string before = files::readText(file).value_or("");
    {
        Full full;
        LogCapture log;
        SettingsStore s;
        s.openFile(file);
        expectPlanted(s);
        s.setInt("level", 9);
        EXPECT_EQ(s.getInt("level", 0), 9);
        EXPECT_EQ(log.count(kLine), 1) << log.text();
    }
    EXPECT_EQ(files::readText(file).value_or(""), before);
    EXPECT_EQ(setAside(dir.path()), 0);
    SettingsStore again;
    ASSERT_TRUE(again.openFile(file));
    expectPlanted(again);
}

// The same on a file system that is really full or read-only: whether SQLite can make its
// journal's index beside the file or not, and whether a killed run left its journal or not.
TEST(SettingsStoreUnwritable, ARealFullOrReadOnlyDiskLosesNothing) {
    enum class Left { Closed, Journal };
    enum class Disk { Full, ReadOnly };
    for (Left left : {Left::Closed, Left::Journal})
        for (Disk disk : {Disk::Full, Disk::ReadOnly}) {
            SCOPED_TRACE(std::string(left == Left::Closed ? "closed store" : "journal of a killed run") + " on a " +
                         (disk == Disk::Full ? "full disk" : "read-only disk"));
            test::SmallDisk small(2u << 20);
            if (!small.mounted()) GTEST_SKIP() << small.why();
            const auto file = small.path() / "settings.db";
            if (left == Left::Closed) {
                plant(file);
            } else {
                // A killed run leaves its last commits in the journal only: copied while open.
                test::TempDir scratch;
                SettingsStore s;
                ASSERT_TRUE(s.openFile(scratch / "settings.db"));
                plantIn(s);
                for (const char* name : {"settings.db", "settings.db-wal", "settings.db-shm"})
                    if (fs::exists(scratch / name)) fs::copy_file(scratch / name, small.path() / name);
                ASSERT_TRUE(fs::exists(small.path() / "settings.db-wal"));
            }
            ASSERT_FALSE(HasFatalFailure());
            if (disk == Disk::Full) small.fill();
            else ASSERT_TRUE(small.setReadOnly(true));
            {
                LogCapture log;
                SettingsStore s;
                // With the journal's index already there, the refusal may come at the first write.
                s.openFile(file);
                expectPlanted(s);
                s.setInt("level", 9);
                EXPECT_EQ(s.getInt("level", 0), 9);
                EXPECT_EQ(log.count(kLine), 1) << log.text();
                EXPECT_EQ(log.count("[SettingsStore]"), 1) << log.text();
            }
            if (disk == Disk::Full) small.makeRoom();
            else ASSERT_TRUE(small.setReadOnly(false));
            EXPECT_EQ(setAside(small.path()), 0);
            LogCapture log;
            SettingsStore again;
            ASSERT_TRUE(again.openFile(file));
            EXPECT_EQ(log.count("[SettingsStore]"), 0) << log.text();
            expectPlanted(again);
            again.setInt("level", 10);
            EXPECT_EQ(again.getInt("level", 0), 10) << "writes land again once there is room";
        }
}

// The disk fills in the middle of a run on a real small file system.
TEST(SettingsStoreUnwritable, ARealDiskFillingMidRunKeepsTheFileWhole) {
    test::SmallDisk small(2u << 20);
    if (!small.mounted()) GTEST_SKIP() << small.why();
    const auto file = small.path() / "settings.db";
    plant(file);
    ASSERT_FALSE(HasFatalFailure());
    {
        SettingsStore s;
        ASSERT_TRUE(s.openFile(file));
        small.fill();
        LogCapture log;
        s.transaction([&] {
            s.setInt("level", 8);
            s.setString("normal", std::string(3 << 20, 'n'));
        });
        EXPECT_EQ(log.count(kLine), 1) << log.text();
        EXPECT_EQ(s.getInt("level", 0), 8);
    }
    small.makeRoom();
    EXPECT_EQ(setAside(small.path()), 0);
    SettingsStore again;
    ASSERT_TRUE(again.openFile(file));
    expectPlanted(again);
}
