// Two copies of the game on one data folder: the second finds the folder held by the first,
// says so and ends, and writes nothing; the first plays on as if alone. (Two copies each writing
// back what they last read counted a win twice and saved a won board over a new one.)
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "platform/core/DataFolderLock.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/store/SettingsStore.h"
#include "testkit/RunCommand.h"
#include "testkit/TempDir.h"

namespace sl::test {
namespace {

namespace fs = std::filesystem;

const char* const kBinary = SUMLACE_BINARY_DIR "/sumlace";

std::string gameArgs(const fs::path& data, const char* start, int frames) {
    return std::string("--headless --skip-tutorial --frames ") + std::to_string(frames) + " --start " + start +
           " --data-dir '" + data.string() + "'";
}

// Starts the game in the background, its output into `log`.
pid_t startGame(const fs::path& data, const fs::path& log) {
    // exec: the pid is the game's own, so that a stop signal stops the game.
    const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy exec '" + std::string(kBinary) +
                            "' " + gameArgs(data, "classic:1", 400) + " > '" + log.string() + "' 2>&1";
    const pid_t pid = fork();
    if (pid == 0) {
        execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// True once some process holds the folder's lock (as /proc/locks lists it).
bool folderHeld(const fs::path& data) {
    struct stat st {};
    if (::stat((data / DataFolderLock::kFileName).c_str(), &st) != 0) return false;
    std::ifstream locks("/proc/locks");
    std::string line;
    const std::string inode = ":" + std::to_string(st.st_ino) + " ";
    while (std::getline(locks, line))
        if (line.find("FLOCK") != std::string::npos && line.find(inode) != std::string::npos) return true;
    return false;
}

std::map<std::string, std::string> contents(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) out[fs::relative(e.path(), dir).string()] = files::readText(e.path()).value_or("?");
    return out;
}

// The names of the files that differ, came or went.
std::string changed(const std::map<std::string, std::string>& a, const std::map<std::string, std::string>& b) {
    std::string out;
    for (const auto& [name, bytes] : a)
        if (!b.count(name) || b.at(name) != bytes) out += name + " ";
    for (const auto& [name, bytes] : b)
        if (!a.count(name)) out += name + " ";
    return out;
}

// The board the game saved: its cells (the tray's order is the shuffle's).
std::string savedBoard(const fs::path& data) {
    SettingsStore s;
    EXPECT_TRUE(s.openFile(data / "settings.db"));
    auto save = json::parse(s.getString("normal", ""));
    if (!save || !save->is_object()) return "";
    return (*save)["map"].dump();
}

TEST(OneGamePerFolder, ASecondCopyOnTheSameFolderSaysSoAndChangesNothing) {
    TempDir data, alone, logs;
    const pid_t first = startGame(data.path(), logs / "first.txt");
    ASSERT_GT(first, 0);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!folderHeld(data.path()) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(folderHeld(data.path())) << "the first copy never took its folder";
    // Held still, so that whatever changes in the folder now is the second copy's doing.
    ASSERT_EQ(::kill(first, SIGSTOP), 0);
    int status = 0;
    ASSERT_EQ(waitpid(first, &status, WUNTRACED), first);
    ASSERT_TRUE(WIFSTOPPED(status));
    const auto before = contents(data.path());

    const CommandRun second = runCommand("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 '" + std::string(kBinary) +
                                         "' " + gameArgs(data.path(), "classic:2", 30) + " 2>&1");
    // Read before the first copy runs on and writes its own changes.
    const auto after = contents(data.path());
    ::kill(first, SIGCONT);
    EXPECT_EQ(second.status, 1) << second.out;
    EXPECT_NE(second.out.find("another copy of the game is running on the data folder " + data.path().string()),
              std::string::npos)
        << second.out;
    EXPECT_EQ(changed(before, after), "") << "the second copy wrote nothing";

    ASSERT_EQ(waitpid(first, &status, 0), first);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << files::readText(logs / "first.txt").value_or("");
    // The first copy's progress is what it makes alone.
    const CommandRun single = runCommand("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 120 '" +
                                         std::string(kBinary) + "' " + gameArgs(alone.path(), "classic:1", 400) + " 2>&1");
    ASSERT_EQ(single.status, 0) << single.out;
    const std::string board = savedBoard(data.path());
    EXPECT_FALSE(board.empty());
    EXPECT_EQ(board, savedBoard(alone.path()));

    // Once the first has ended, the folder is free again.
    const CommandRun later = runCommand("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 '" + std::string(kBinary) +
                                        "' " + gameArgs(data.path(), "home", 5) + " 2>&1");
    EXPECT_EQ(later.status, 0) << later.out;
}

} // namespace
} // namespace sl::test
