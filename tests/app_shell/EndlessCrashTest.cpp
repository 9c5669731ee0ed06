// An endless stage's clear survives a kill at any instant. A child process continues a full,
// right stage (auto submit on), lets it be judged and cleared, and kills itself right after its
// n-th store write from the continue on, for n = 1, 2, ... until it outlives its writes. After
// each kill the data folder holds either the stage before its clear (and a new start clears it
// once) or the clear recorded whole and once: never both, never twice.
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "GameSceneFixture.h"

#include "modes/endless/EndlessContinueController.h"
#include "modes/endless/EndlessStageCompleteController.h"

namespace sl::test {
namespace {

namespace fs = std::filesystem;

// What a clear changes in the store, read straight from it.
struct Stage {
    bool save = false, equations = false;
    int stage = 0, score = 0, level = 0, starts = 0;
    bool operator==(const Stage&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Stage& s) {
    return o << "{save " << s.save << ", equations " << s.equations << ", stage " << s.stage << ", score " << s.score
             << ", level " << s.level << ", starts " << s.starts << "}";
}

class EndlessCrashTest : public GameSceneTest {
protected:
    Stage read() const {
        return {LocalStorage::HasKey("endless"), LocalStorage::HasKey("endlessEquation"), LocalStorage::GetInt("endlessStage"),
                LocalStorage::GetInt("endlessScore"), LocalStorage::GetInt("level", 1),
                LocalStorage::GetInt("endlessStartLevels")};
    }

    // The saved run continued from the home page; with auto submit on, the full stage is judged
    // and cleared.
    void continueAndClear() {
        game()->onClickEndless();
        _h->advanceSeconds(0.6f);
        auto* question = UIManager::Instance()->FindUI<EndlessContinueController>();
        ASSERT_NE(question, nullptr);
        tapPath(question->node(), "Panel/BtnContinue");
        _h->advanceSeconds(8.f);
        ASSERT_NE(UIManager::Instance()->FindUI<EndlessStageCompleteController>(), nullptr) << "the stage was cleared";
    }

    void reopenStore() { ASSERT_TRUE(app::useDataFolder(dataPath())); }
};

TEST_F(EndlessCrashTest, AStageClearKilledAfterAnyOfItsWritesCountsOnce) {
    // A full, right stage, as a closed app leaves it while its submit question waits.
    GuideUtil::SetGuideFinished(GuideStep::GuideEndless);
    game()->onClickEndless();
    _h->advanceSeconds(1.5f);
    ASSERT_TRUE(board()->isEndless());
    for (auto open = openBlanks(); !open.empty(); open = openBlanks()) {
        placeRight(open.front());
        ASSERT_FALSE(HasFatalFailure());
    }
    LocalStorage::SetInt("autoSubmit", 1);
    _h->frame();
    quit();
    const Stage before = read();
    ASSERT_TRUE(before.save && before.equations);
    ASSERT_EQ(before.stage, 1);
    TempDir pristine;
    SettingsStore::instance().openMemory();
    fs::copy(dataPath(), pristine.path(), fs::copy_options::recursive);

    std::optional<Stage> after;
    int kills = 0, cleared = 0;
    for (int n = 1;; ++n) {
        ASSERT_LT(n, 300) << "the clear never ends its writes";
        SettingsStore::instance().openMemory();
        for (const auto& e : fs::directory_iterator(dataPath())) fs::remove_all(e.path());
        fs::copy(pristine.path(), dataPath(), fs::copy_options::recursive);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            reopenStore();
            launch();
            SettingsStore::instance().killAfterWrite(n);
            continueAndClear();
            quit();
            _exit(HasFailure() ? 2 : 0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        reopenStore();
        const Stage left = read();
        if (WIFEXITED(status)) {
            ASSERT_EQ(WEXITSTATUS(status), 0) << "the child failed before write " << n;
            after = left;
            break;
        }
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "killed after write " << n;
        ++kills;
        SCOPED_TRACE("killed right after write " + std::to_string(n));
        if (left.stage == before.stage) {
            EXPECT_EQ(left, before) << "nothing of the clear";
            continue;
        }
        ++cleared;
        EXPECT_FALSE(left.save);
        EXPECT_FALSE(left.equations);
        EXPECT_EQ(left.stage, before.stage + 1) << "cleared once";
        EXPECT_GT(left.score, before.score);
        EXPECT_EQ(left.level, before.level + 1);
        EXPECT_EQ(left.starts, before.starts + 1);
    }
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->stage, before.stage + 1);
    EXPECT_FALSE(after->save);
    EXPECT_GE(kills, 3) << "the clear makes several writes";
    EXPECT_GE(cleared, 1) << "some kills came after the clear's commit";
    EXPECT_GE(kills - cleared, 1) << "some kills came before it";
}

} // namespace
} // namespace sl::test
