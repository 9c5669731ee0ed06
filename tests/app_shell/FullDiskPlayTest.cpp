// A player's progress through a full disk: the disk full at the start, and filling in the middle
// of a board that is then won. The run shows everything it did; the file keeps everything done
// before the disk filled, and once there is room again the next start has all of it (a board
// saved before the fill is continued and its win counted once). Played on a small file system
// of the test's own where mounting one is allowed, and always through the hook that fails every
// write of the store as a full disk does.
#include "GameSceneFixture.h"
#include "testkit/SmallDisk.h"

namespace sl::test {
namespace {

namespace fs = std::filesystem;

struct Progress {
    int wins = 0, total = 0;
    bool save = false;
    bool operator==(const Progress&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Progress& p) {
    return o << "{wins " << p.wins << ", total " << p.total << ", save " << p.save << "}";
}

class FullDiskPlayTest : public GameSceneTest {
protected:
    FullDiskPlayTest() { world.storeMustOpen = false; }
    void TearDown() override {
        GameSceneTest::TearDown();
        SettingsStore::simulateFullDisk(false);
    }

    Progress read() const {
        return {LocalStorage::GetInt("classic_1_levelWin"), LocalStorage::GetInt("totalCompleteLevels"),
                LocalStorage::HasKey("normal")};
    }
    int setAside() const {
        int n = 0;
        for (const auto& e : fs::directory_iterator(dataPath()))
            n += e.path().filename().string().find(".corrupt-") != std::string::npos;
        return n;
    }
    // An easy board from the home page, all but its last number placed.
    void playToTheLastNumber() {
        startClassicByTaps("BtnEasy");
        ASSERT_FALSE(HasFatalFailure());
        placeAllButTheLast();
    }
    void winTheLastNumber() {
        auto blanks = openBlanks();
        ASSERT_EQ(blanks.size(), 1u);
        placeRight(blanks.front());
        ASSERT_TRUE(board()->isWon());
        _h->advanceSeconds(1.5f);
    }

    void play(const std::function<void(bool)>& full) {
        // A first win with room.
        playToTheLastNumber();
        ASSERT_FALSE(HasFatalFailure());
        winTheLastNumber();
        ASSERT_FALSE(HasFatalFailure());
        restart();
        ASSERT_FALSE(HasFatalFailure());
        const Progress won{1, 1, false};
        ASSERT_EQ(read(), won);

        // The disk is full at the start: the progress is there; nothing is set aside.
        quit();
        full(true);
        LogCapture log;
        launch();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(read(), won);
        // A whole board played and won on the full disk is this run's.
        playToTheLastNumber();
        ASSERT_FALSE(HasFatalFailure());
        winTheLastNumber();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(read(), (Progress{2, 2, false})) << "the run shows its win";
        EXPECT_EQ(log.count("cannot write the data folder"), 1) << log.text();
        quit();
        full(false);
        launch();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(read(), won) << "what was stored before the disk filled is all there";
        EXPECT_EQ(setAside(), 0);

        // The disk fills in the middle of a board, which is then won.
        playToTheLastNumber();
        ASSERT_FALSE(HasFatalFailure());
        full(true);
        winTheLastNumber();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(read(), (Progress{2, 2, false}));
        quit();
        full(false);
        launch();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(read(), (Progress{1, 1, true})) << "the board as it was when the disk filled";
        EXPECT_EQ(setAside(), 0);
        // Continued and won once more: counted once.
        ASSERT_TRUE(game()->continueNode->activeInHierarchy());
        tapPath(game()->continueNode.get(), "BtnContinue");
        _h->advanceSeconds(1.5f);
        winTheLastNumber();
        ASSERT_FALSE(HasFatalFailure());
        restart();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(read(), (Progress{2, 2, false}));
    }
};

TEST_F(FullDiskPlayTest, NothingIsLostThroughAFullDisk) {
    play([](bool on) { SettingsStore::simulateFullDisk(on); });
}

class SmallDiskPlayTest : public FullDiskPlayTest {
protected:
    SmallDiskPlayTest() { world.dataFolder = _disk.path(); }
    void SetUp() override {
        if (!_disk.mounted()) GTEST_SKIP() << _disk.why();
        FullDiskPlayTest::SetUp();
    }
    SmallDisk _disk{8u << 20};
};

TEST_F(SmallDiskPlayTest, NothingIsLostOnAFullFileSystem) {
    play([this](bool on) {
        if (on) _disk.fill();
        else _disk.makeRoom();
    });
}

} // namespace
} // namespace sl::test
