// The data folder's lock: one holder at a time, free again when the holder goes, and never
// taken through a link planted in the lock file's place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/DataFolderLock.h"
#include "platform/core/Files.h"
#include "testkit/TempDir.h"

using namespace sl;

TEST(DataFolderLock, OneHolderAtATime) {
    test::TempDir dir;
    {
        DataFolderLock first(dir.path());
        EXPECT_EQ(first.state(), DataFolderLock::State::Held);
        std::string why;
        DataFolderLock second(dir.path(), &why);
        EXPECT_EQ(second.state(), DataFolderLock::State::HeldByOther);
        EXPECT_FALSE(why.empty());
    }
    DataFolderLock later(dir.path());
    EXPECT_EQ(later.state(), DataFolderLock::State::Held) << "the lock goes with its holder";
}

TEST(DataFolderLock, ALinkInTheLockFilesPlaceIsReplacedNotFollowed) {
    test::TempDir dir, outside;
    const auto target = outside / "precious";
    std::ofstream(target) << "keep";
    std::filesystem::create_symlink(target, dir / DataFolderLock::kFileName);
    DataFolderLock lock(dir.path());
    EXPECT_EQ(lock.state(), DataFolderLock::State::Held);
    EXPECT_FALSE(files::isLink(dir / DataFolderLock::kFileName));
    EXPECT_EQ(files::readText(target).value_or(""), "keep");
    DataFolderLock second(dir.path());
    EXPECT_EQ(second.state(), DataFolderLock::State::HeldByOther) << "the lock is on the folder's own file";
}
