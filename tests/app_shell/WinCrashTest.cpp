// The win survives a kill at any instant. A child process continues a board one number from
// its win and kills itself right after its n-th store write from the winning move on, for
// n = 1, 2, ... until it outlives its writes. After each kill the data folder holds either the
// board before its win (and a new start wins it once) or the win counted once: never both,
// never twice. Also: a save that comes back already solved is won once, not played.
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "GameSceneFixture.h"

namespace sl::test {
namespace {

namespace fs = std::filesystem;

// What a win changes in the store, read straight from it.
struct Progress {
    bool save = false;
    int level = 0, difficultyWins = 0, modeWins = 0, totalComplete = 0, day = 0;
    bool operator==(const Progress&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Progress& p) {
    return o << "{save " << p.save << ", level " << p.level << ", difficulty wins " << p.difficultyWins << ", mode wins "
             << p.modeWins << ", total " << p.totalComplete << ", day " << p.day << "}";
}

class WinCrashTest : public GameSceneTest {
protected:
    bool daily = false;

    // Taken while the harness's clock stands: its day is the board's day in every process.
    std::string _day;
    std::string dayKey() const { return _day; }
    std::string saveKey() const { return daily ? std::string(MathController::DAILY_MAP_KEY) + dayKey() : "normal"; }

    Progress read() const {
        Progress p;
        p.save = LocalStorage::HasKey(saveKey());
        p.level = LocalStorage::GetInt("level", 1);
        p.totalComplete = LocalStorage::GetInt("totalCompleteLevels");
        if (daily) {
            p.modeWins = LocalStorage::GetInt("dailyLevelWin");
            p.day = LocalStorage::GetInt(dayKey()) < 0 ? -1 : 0;
        } else {
            p.modeWins = LocalStorage::GetInt("classic_1_levelWin");
            p.difficultyWins = LocalStorage::GetInt("easyLv");
        }
        return p;
    }
    Progress before() const { return {true, 1, 0, 0, 0, 0}; }
    Progress after() const { return {false, 2, daily ? 0 : 1, 1, 1, daily ? -1 : 0}; }

    // The board of the mode on screen: a new one, or the saved one continued.
    void enterBoard(bool fresh) {
        if (daily) {
            const int64_t now = Clock::nowUtcMillis();
            if (_day.empty()) _day = DailyChallengeManager::dayKey(Clock::localTime(now));
            ASSERT_EQ(DailyChallengeManager::dayKey(Clock::localTime(now)), _day);
            board()->startDailyChallenge(game(), _day, now);
            _h->advanceSeconds(1.5f);
        } else if (fresh) {
            startClassicByTaps("BtnEasy");
        } else {
            ASSERT_TRUE(game()->continueNode->activeInHierarchy()) << "the board waits to be continued";
            tapPath(game()->continueNode.get(), "BtnContinue");
            _h->advanceSeconds(1.5f);
        }
        ASSERT_TRUE(board()->node()->activeInHierarchy());
    }

    // Places the one number left and lets the win and its result screen run.
    void winTheLastBlank() {
        auto blanks = openBlanks();
        ASSERT_EQ(blanks.size(), 1u) << "one number from the win";
        placeRight(blanks.front());
        ASSERT_TRUE(board()->isWon());
        _h->advanceSeconds(1.5f);
    }

    void reopenStore() { ASSERT_TRUE(app::useDataFolder(dataPath())); }

    void copyFolder(const fs::path& from, const fs::path& to) {
        SettingsStore::instance().openMemory();
        for (const auto& e : fs::directory_iterator(to)) fs::remove_all(e.path());
        fs::copy(from, to, fs::copy_options::recursive);
    }

    void killAfterEachWrite() {
        // A board one number from its win, as a closed app leaves it.
        enterBoard(true);
        ASSERT_FALSE(HasFatalFailure());
        placeAllButTheLast();
        ASSERT_FALSE(HasFatalFailure());
        quit();
        ASSERT_EQ(read(), before());
        TempDir pristine;
        SettingsStore::instance().openMemory();
        fs::copy(dataPath(), pristine.path(), fs::copy_options::recursive);

        int kills = 0, won = 0;
        for (int n = 1;; ++n) {
            ASSERT_LT(n, 200) << "the win never ends its writes";
            copyFolder(pristine.path(), dataPath());
            const pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                reopenStore();
                launch();
                enterBoard(false);
                SettingsStore::instance().killAfterWrite(n);
                winTheLastBlank();
                quit();
                _exit(HasFailure() ? 2 : 0);
            }
            int status = 0;
            waitpid(pid, &status, 0);
            if (WIFEXITED(status)) {
                ASSERT_EQ(WEXITSTATUS(status), 0) << "the child failed before write " << n;
                reopenStore();
                EXPECT_EQ(read(), after()) << "a win that ran to its end";
                break;
            }
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "killed after write " << n;
            ++kills;
            SCOPED_TRACE("killed right after write " + std::to_string(n));
            reopenStore();
            const Progress left = read();
            if (!left.save) {
                ++won;
                EXPECT_EQ(left, after()) << "the win, whole and once";
                if (!daily) {
                    launch();
                    EXPECT_FALSE(game()->continueNode->activeInHierarchy()) << "the won board is not offered again";
                    quit();
                }
                continue;
            }
            EXPECT_EQ(left, before()) << "nothing of the win";
            // The next start wins it, once.
            launch();
            enterBoard(false);
            ASSERT_FALSE(HasFatalFailure());
            winTheLastBlank();
            ASSERT_FALSE(HasFatalFailure());
            quit();
            EXPECT_EQ(read(), after());
        }
        EXPECT_GE(kills, 3) << "the win makes several writes";
        EXPECT_GE(won, 1) << "some kills came after the win's commit";
        EXPECT_GE(kills - won, 1) << "some kills came before it";
    }
};

TEST_F(WinCrashTest, AClassicWinKilledAfterAnyOfItsWritesCountsOnce) { killAfterEachWrite(); }

TEST_F(WinCrashTest, ADailyWinKilledAfterAnyOfItsWritesCountsOnce) {
    daily = true;
    killAfterEachWrite();
}

// The save of a board whose every blank is right (its app ended between the winning move
// and the win's write): Continue shows it, the win is counted once as it comes in, the
// result screen follows, and the clock never runs.
TEST_F(WinCrashTest, ASavedBoardAlreadySolvedIsWonOnceAndNotPlayed) {
    enterBoard(true);
    ASSERT_FALSE(HasFatalFailure());
    // The board solved in its save, as the winning move would have left it.
    auto text = LocalStorage::GetString("normal");
    auto save = json::parse(text);
    ASSERT_TRUE(save);
    solveSave(*save);
    quit();
    reopenStore();
    LocalStorage::SetString("normal", save->dump());
    LocalStorage::SetInt("normal_time", 42);
    ASSERT_EQ(read(), before());

    launch();
    ASSERT_TRUE(game()->continueNode->activeInHierarchy());
    LogCapture log;
    tapPath(game()->continueNode.get(), "BtnContinue");
    _h->frame();
    EXPECT_FALSE(board()->isRunning()) << "the clock does not run on a solved board";
    EXPECT_TRUE(openBlanks().empty());
    _h->advanceSeconds(1.5f);
    EXPECT_TRUE(log.contains("is already solved; it is counted as won")) << log.text();
    EXPECT_TRUE(board()->isWon());
    EXPECT_EQ(board()->timeSecond(), 42);
    EXPECT_NE(UIManager::Instance()->FindUI<LevelCompleteController>(), nullptr) << "the result screen follows";
    EXPECT_EQ(read(), after());
    snapshot("solved_save_result");
    restart();
    EXPECT_FALSE(game()->continueNode->activeInHierarchy()) << "never played again";
    EXPECT_EQ(read(), after());
}

} // namespace
} // namespace sl::test
