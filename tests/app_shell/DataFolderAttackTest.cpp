// The game on a data folder where links and special files were planted: in the caches' places,
// as cache entries and as the folder's own files. Each run ends normally; whatever lies outside
// the data folder is unchanged byte for byte, and no link is left in a cache.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/core/Files.h"
#include "testkit/RunCommand.h"
#include "testkit/TempDir.h"

namespace sl::test {
namespace {

namespace fs = std::filesystem;

CommandRun runGame(const fs::path& data, int frames = 130) {
    return runCommand("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 '" SUMLACE_BINARY_DIR
                      "/sumlace' --headless --skip-tutorial --frames " +
                      std::to_string(frames) + " --data-dir '" + data.string() + "' 2>&1");
}

// Every entry under dir, links included (not followed), with the bytes of its regular files.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        const std::string name = fs::relative(e.path(), dir).string();
        if (e.is_symlink()) out[name] = "link to " + fs::read_symlink(e.path()).string();
        else if (e.is_regular_file()) out[name] = files::readText(e.path()).value_or("?");
        else out[name] = "folder";
    }
    return out;
}

std::vector<fs::path> linksUnder(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_symlink()) out.push_back(e.path());
    return out;
}

// A folder of someone else's, with files that look like the cache's.
void plantOutside(const fs::path& dir) {
    for (int i = 0; i < 4; ++i) std::ofstream(dir / ("old" + std::to_string(i) + ".px")) << std::string(3u << 20, 'a' + i);
}

TEST(DataFolderAttack, ACacheFolderThatIsALinkIsReplacedAndWhatItPointedAtIsKept) {
    for (const char* folder : {"raster-cache", "raster-cache/text"}) {
        SCOPED_TRACE(folder);
        TempDir data, outside;
        plantOutside(outside.path());
        const auto before = snapshot(outside.path());
        fs::create_directories((data / folder).parent_path());
        fs::create_directory_symlink(outside.path(), data / folder);

        const CommandRun run = runGame(data.path());
        EXPECT_EQ(run.status, 0) << run.out;
        EXPECT_EQ(snapshot(outside.path()), before) << "nothing written or removed outside";
        EXPECT_FALSE(files::isLink(data / folder));
        EXPECT_TRUE(fs::is_directory(data / folder));
        EXPECT_FALSE(fs::is_empty(data / folder)) << "the cache works in a folder of its own";
        EXPECT_NE(run.out.find("was a symbolic link; it was removed and a folder made in its place"), std::string::npos)
            << run.out;
    }
}

TEST(DataFolderAttack, CacheEntriesThatAreLinksAreRemovedUnread) {
    TempDir data, outside;
    ASSERT_EQ(runGame(data.path()).status, 0);
    // Each entry of the caches becomes a link: to a large outside file, to a device, to nothing.
    const fs::path big = outside / "big.bin";
    std::ofstream(big) << std::string(8u << 20, 'b');
    const auto before = snapshot(outside.path());
    const fs::path targets[] = {big, "/dev/zero", outside / "missing"};
    int n = 0;
    for (const auto& e : fs::recursive_directory_iterator(data / "raster-cache")) {
        if (!e.is_regular_file()) continue;
        fs::remove(e.path());
        fs::create_symlink(targets[n++ % 3], e.path());
    }
    ASSERT_GE(n, 6);

    const CommandRun run = runGame(data.path());
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(snapshot(outside.path()), before);
    EXPECT_TRUE(linksUnder(data / "raster-cache").empty()) << "a link found in a cache is removed";
}

// A pipe where a file of the folder should be used to hold the start in open() for ever.
TEST(DataFolderAttack, APipeInAFilesPlaceIsRefusedAndTheGameStarts) {
    for (const char* name : {"settings.json", "notifications.json", "remote_config.json", "consent.json"}) {
        SCOPED_TRACE(name);
        TempDir data;
        ASSERT_EQ(::mkfifo((data / name).c_str(), 0644), 0);
        const CommandRun run = runGame(data.path(), 20);
        EXPECT_EQ(run.status, 0) << "the game starts and ends (124 is the time-out):\n" << run.out;
        EXPECT_NE(run.out.find("is not a regular file"), std::string::npos) << run.out;
    }
}

// The folder's own files are read only when they are files of its own, never through a link.
TEST(DataFolderAttack, AFileOfTheFolderThatIsALinkIsNotReadThrough) {
    for (const char* name : {"settings.json", "notifications.json", "remote_config.json", "consent.json"}) {
        SCOPED_TRACE(name);
        TempDir data, outside;
        std::ofstream(outside / "theirs.json") << "{}";
        const auto before = snapshot(outside.path());
        fs::create_symlink(outside / "theirs.json", data / name);
        const CommandRun run = runGame(data.path(), 20);
        EXPECT_EQ(run.status, 0) << run.out;
        EXPECT_EQ(snapshot(outside.path()), before);
        EXPECT_NE(run.out.find("is a symbolic link, which is not followed"), std::string::npos) << run.out;
    }
}

} // namespace
} // namespace sl::test
