// The game as the app starts it: the packed main scene, home page, board and statistics tab,
// the real managers behind the hooks and a settings file in a temporary data folder. Played
// by taps as a player would: start-up order, the classic course over the level tables and
// beyond, and a board that continues after the app was closed and started again.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ShellEnv.h"
#include "app/shell/GameScene.h"
#include "board/BoardHooks.h"
#include "board/MathController.h"
#include "board/game/GameController.h"
#include "board/game/GameHooks.h"
#include "board/popups/GameSelectController.h"
#include "board/result/LevelCompleteController.h"
#include "board/model/CellCode.h"
#include "foundation/content/ResManager.h"
#include "foundation/core/EventManager.h"
#include "foundation/core/LocalStorage.h"
#include "foundation/look/AudioManager.h"
#include "foundation/look/ThemeManager.h"
#include "foundation/text/TableLevel.h"
#include "foundation/text/TableManager.h"
#include "foundation/ui/UIManager.h"
#include "foundation/ui/guide/GuideUtil.h"
#include "foundation/ui/guide/UIGuider.h"
#include "modes/activities/ActivityManager.h"
#include "modes/daily/DailyChallengeManager.h"
#include "modes/profile/ProfileManager.h"
#include "modes/statistics/StatisticsController.h"
#include "modes/statistics/StatisticsManager.h"
#include "platform/anim/AnimClipLibrary.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/Notifications.h"
#include "platform/input/Input.h"
#include "platform/scene/Canvas.h"
#include "platform/sdk/SdkServices.h"
#include "platform/store/SettingsStore.h"
#include "services/ServiceHooks.h"
#include "services/ads/AdManager.h"
#include "services/analytics/FirebaseManager.h"
#include "services/analytics/LogManager.h"
#include "services/consent/GdprManager.h"
#include "services/social/FacebookManager.h"
#include "testkit/EngineHarness.h"

namespace sl::test {
namespace {

constexpr int kWidth = 1080, kHeight = 1920;

// Every process-wide manager, as a new process would find them.
void releaseManagers() {
    ProfileManager::Release();
    StatisticsManager::Release();
    ActivityManager::Release();
    DailyChallengeManager::Release();
    LogManager::Release();
    AdManager::Release();
    GdprManager::Release();
    FirebaseManager::Release();
    ABTestManager::Release();
    FacebookManager::Release();
    AudioManager::Release();
    ThemeManager::Release();
    LocaleManager::Release();
    UIGuider::Release();
    ResManager::Release();
    EventManager::Release();
    TableManager::resetLocaleList();
}

class GameSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        prepareShell(_data.path());
        releaseManagers();
        Random::setSource(std::make_shared<SeededRandom>(11));
        SoundManager::setInstance(std::make_shared<RecordingSoundManager>());
        app::registerAllComponents(ComponentRegistry::global());
        AnimClipLibrary::setFolder(std::string(SUMLACE_SOURCE_DIR) + "/assets/anim");
        ASSERT_TRUE(app::useDataFolder(_data.path()));
        notifications = std::make_shared<RecordingNotificationService>();
        Notifications::setService(notifications);
        DeviceInfo::setScreenSize(kWidth, kHeight);
        GameController::MainPageIndex = 0;
        launch();
    }

    void TearDown() override {
        quit();
        releaseManagers();
        GameHooks::reset();
        BoardHooks::reset();
        ProfileHooks::reset();
        SdkServices::reset();
        Notifications::setService(nullptr);
        SoundManager::setInstance(nullptr);
        SettingsStore::instance().openMemory();
        DeviceInfo::resetForTests();
        AnimClipLibrary::clear();
        Random::setSource(nullptr);
        Log::setFilter(LogLevel::Info);
    }

    // A process start up to the end of the main screen's first frame.
    void launch(bool tutorialDone = true) {
        _h = std::make_unique<EngineHarness>(kWidth, kHeight);
        GameHooks::reset();
        BoardHooks::reset();
        installServiceHooks();
        recordStartUp();
        if (tutorialDone) GuideUtil::SetGuideFinished(GuideStep::GuideStart);
        std::string error;
        ASSERT_TRUE(_scene.build(kWidth, kHeight, &error)) << error;
        ASSERT_NE(game(), nullptr);
        ASSERT_NE(board(), nullptr);
        _h->frame();
        _h->advanceSeconds(0.5f);
    }

    // The window closes: the app's own close steps, then the process ends.
    void quit() {
        if (!_h) return;
        _scene.destroy();
        _h.reset();
        releaseManagers();
    }

    void restart() {
        quit();
        launch();
    }

    // Wraps each start-up hook that installServiceHooks filled so that its call is noted first.
    void recordStartUp() {
        GameHooks& g = GameHooks::get();
        auto wrap = [this](GameHooks::Action& slot, std::string name) {
            ASSERT_TRUE(slot) << name;
            slot = [this, name, real = slot] {
                calls.push_back(name);
                real();
            };
        };
        wrap(g.initProfile, "profile");
        wrap(g.initStatistics, "statistics");
        wrap(g.initActivities, "activities");
        wrap(g.initAudio, "audio");
        wrap(g.initAnalytics, "analytics");
        wrap(g.initResources, "resources");
        wrap(g.initLocalNotification, "notifications");
        wrap(g.initAds, "ads");
        wrap(g.checkRetentionEvent, "retention");
        g.initConsent = [this, real = g.initConsent](GameHooks::Action done) {
            calls.push_back("consent");
            real(std::move(done));
        };
        g.checkTracking = [this, real = g.checkTracking](GameHooks::Action done) {
            calls.push_back("tracking");
            real(std::move(done));
        };
        g.initSocial = [this, real = g.initSocial](std::function<void(int)> done) {
            calls.push_back("social");
            real(std::move(done));
        };
    }

    GameController* game() const { return _scene.game(); }
    MathController* board() const { return _scene.board(); }
    Canvas& canvas() const { return *_scene.root()->getComponent<Canvas>(); }

    void tap(Node* n) {
        ASSERT_NE(n, nullptr);
        const Rect r = n->rect();
        const Vec2 p = canvas().worldToScreen(n->transformPoint({r.center(), 0}).xy());
        Input::queuePointerDown(p);
        Input::queuePointerUp(p);
        _h->frame();
    }
    void tapPath(Node* from, const std::string& path) {
        ASSERT_NE(from, nullptr);
        tap(from->find(path));
    }

    // Home page -> Play -> the difficulty chooser's button -> the board, its enter animation done.
    void startClassicByTaps(const char* button) {
        tapPath(game()->newGameNode.get(), "BtnPlay");
        _h->advanceSeconds(0.8f);
        auto* chooser = UIManager::Instance()->FindUI<GameSelectController>();
        ASSERT_NE(chooser, nullptr) << "Play opens the difficulty chooser";
        tapPath(chooser->node(), std::string("Sheet/") + button);
        _h->advanceSeconds(1.5f);
        ASSERT_TRUE(board()->node()->activeInHierarchy());
        ASSERT_TRUE(board()->isRunning());
    }

    std::vector<GridItem*> openBlanks() const {
        std::vector<GridItem*> out;
        const int L = board()->matrixLength();
        for (int r = 0; r < L; ++r)
            for (int c = 0; c < L; ++c)
                if (GridItem* g = board()->cellAt(r, c); g && g->getFillValue() == cellcode::EmptyBlank) out.push_back(g);
        return out;
    }
    GridItem* freeTile(int value) const {
        for (const auto& t : board()->optionList())
            if (t && !t->getOptionUse() && t->getValue() == value) return t.get();
        return nullptr;
    }
    // Taps a blank, then the tray number that belongs there, and waits for it to land.
    void placeRight(GridItem* blank) {
        ASSERT_NE(blank, nullptr);
        GridItem* tile = freeTile(blank->getValue());
        ASSERT_NE(tile, nullptr) << "a tray number for " << blank->getValue();
        Ref<GridItem> cell(blank);
        tap(blank->button->node());
        tap(tile->node());
        _h->advanceSeconds(0.45f);
        // The last number wins the board, whose cells then make way for the next board.
        if (cell) ASSERT_EQ(cell->getFillValue(), cell->getValue());
    }
    // The won board's result screen, once its buttons take presses: Continue starts the next board.
    void continueFromResult() {
        _h->advanceSeconds(1.2f);
        auto* result = UIManager::Instance()->FindUI<LevelCompleteController>();
        ASSERT_NE(result, nullptr) << "a classic win shows its result screen";
        tap(result->node()->find("Screen/Content/Root/BottomNode/BtnContinue"));
        _h->advanceSeconds(2.5f);
    }
    // Fills every blank of the board in play with its number.
    void solve() {
        const size_t n = openBlanks().size();
        ASSERT_GT(n, 0u);
        for (size_t i = 0; i < n; ++i) {
            auto blanks = openBlanks();
            ASSERT_FALSE(blanks.empty());
            placeRight(blanks.front());
            if (HasFatalFailure()) return;
        }
    }

    // Whether the board shows level `level` (1-based) of the difficulty's table.
    bool showsTableLevel(int difficult, int level) const {
        const Json* table = TableManager::getLevelTable().getConfigByDifficult(difficult);
        if (!table) return false;
        auto lv = TableLevel::readLevel(*table, level);
        if (!lv || lv->side != board()->matrixLength()) return false;
        for (int r = 0; r < lv->side; ++r)
            for (int c = 0; c < lv->side; ++c) {
                const auto& want = lv->at(r, c);
                GridItem* got = board()->cellAt(r, c);
                if ((want.value == 0) != (got == nullptr)) return false;
                if (got && (got->getValue() != want.value || (got->getFillValue() != cellcode::Fixed) != want.blank))
                    return false;
            }
        return true;
    }
    int tableLevels(int difficult) const {
        return TableLevel::levelCount(TableManager::getLevelTable().getConfigByDifficult(difficult));
    }

    // The board's cell values by position, 0 where there is no cell.
    std::vector<int> valuesOf() const {
        std::vector<int> out;
        const int L = board()->matrixLength();
        for (int r = 0; r < L; ++r)
            for (int c = 0; c < L; ++c) {
                GridItem* g = board()->cellAt(r, c);
                out.push_back(g ? g->getValue() : 0);
            }
        return out;
    }

    std::vector<std::string> calls;
    std::shared_ptr<RecordingNotificationService> notifications;
    std::unique_ptr<EngineHarness> _h;
    app::GameScene _scene;

private:
    TempDir _data;
};

TEST_F(GameSceneTest, StartsTheManagersInTheirOrderOnTheFirstFrame) {
    // Consent answers on the main thread, so the tracking gate and the ads follow a frame later;
    // the social SDK answers at once, so the retention check comes before analytics.
    const std::vector<std::string> expected = {"profile",   "statistics", "activities", "audio",
                                               "consent",   "social",     "retention",  "analytics",
                                               "resources", "notifications", "tracking", "ads"};
    EXPECT_EQ(calls, expected);
    EXPECT_FALSE(ProfileManager::Instance().getCreateTime().empty()) << "the profile was read and created";
    EXPECT_TRUE(AdManager::Instance().isInit);
    EXPECT_EQ(notifications->registerCalls, 1);
    EXPECT_EQ(notifications->cancelAllCalls, 1) << "old reminders are cancelled at start";
    EXPECT_TRUE(game()->newGameNode->activeInHierarchy()) << "a fresh player sees Play";
    EXPECT_FALSE(board()->node()->activeSelf()) << "the board waits hidden";
    ASSERT_NE(_scene.statistics(), nullptr) << "the statistics tab sits in its host";
    EXPECT_TRUE(_scene.statistics()->node()->isChildOf(game()->statisticsController.get()));
}

TEST_F(GameSceneTest, TheStatisticsTabRefreshesFromTheRealFigures) {
    StatisticsManager::Instance().classicLevelEnter(1);
    StatisticsManager::Instance().classicLevelEnter(1);
    tapPath(game()->bottomNode.get(), "TabStatistics/Button");
    _h->advanceSeconds(0.5f);
    EXPECT_EQ(game()->bottomIndex(), 2);
    StatisticsController* tab = _scene.statistics();
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(tab->classicGameEnterLabel);
    EXPECT_EQ(tab->classicGameEnterLabel->text(), "2");
}

TEST_F(GameSceneTest, PauseSchedulesRemindersAndResumeCancelsThem) {
    Input::queuePause(true);
    _h->frame();
    EXPECT_EQ(notifications->scheduleCalls, 5);
    const int cancelsBefore = notifications->cancelAllCalls;
    Input::queuePause(false);
    _h->frame();
    EXPECT_EQ(notifications->cancelAllCalls, cancelsBefore + 1);
    EXPECT_TRUE(notifications->pending().empty());
}

TEST_F(GameSceneTest, AClassicCoursePlaysTheTableLevelsThenGeneratedBoardsAndCountsEachWinOnce) {
    ASSERT_GE(tableLevels(1), 2) << "the easy table is packed";
    startClassicByTaps("BtnEasy");
    EXPECT_TRUE(showsTableLevel(1, 1)) << "the first easy game is the table's first level";
    EXPECT_EQ(StatisticsManager::Instance().getClassicLevel(1), 1);

    solve();
    ASSERT_FALSE(HasFatalFailure());
    continueFromResult();
    ASSERT_FALSE(HasFatalFailure());
    auto& profile = ProfileManager::Instance();
    auto& stats = StatisticsManager::Instance();
    EXPECT_EQ(profile.getLevelByDifficult(1), 1) << "one easy win";
    EXPECT_EQ(profile.getCurLevel(), 2);
    EXPECT_EQ(stats.getClassicLevelWin(1), 1);
    EXPECT_EQ(stats.getTotalCompleteLevels(), 1);
    EXPECT_TRUE(board()->isRunning()) << "the next board starts";
    EXPECT_TRUE(showsTableLevel(1, 2)) << "then the table's second level";
    EXPECT_EQ(stats.getClassicLevel(1), 2);

    // Skip to the table's last level; after it, boards are generated.
    const int last = tableLevels(1);
    profile.debugSetLevelByDifficult(1, last - 1);
    board()->clearView();
    board()->restartNewGame();
    _h->advanceSeconds(1.5f);
    ASSERT_TRUE(showsTableLevel(1, last));
    solve();
    ASSERT_FALSE(HasFatalFailure());
    continueFromResult();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(profile.getLevelByDifficult(1), last);
    EXPECT_TRUE(board()->isRunning());
    bool fromTable = false;
    for (int lv = 1; lv <= last; ++lv) fromTable = fromTable || showsTableLevel(1, lv);
    EXPECT_FALSE(fromTable) << "past the table the board is generated";
    EXPECT_FALSE(openBlanks().empty());

    // What was counted is what was stored: a new process reads the same figures.
    const int wins = stats.getClassicLevelWin(1), level = profile.getCurLevel();
    restart();
    EXPECT_EQ(StatisticsManager::Instance().getClassicLevelWin(1), wins);
    EXPECT_EQ(wins, 2);
    EXPECT_EQ(ProfileManager::Instance().getCurLevel(), level);
    EXPECT_EQ(ProfileManager::Instance().getLevelByDifficult(1), last);
}

TEST_F(GameSceneTest, AClosedGameContinuesWithItsNumbersAndTime) {
    startClassicByTaps("BtnMedium");
    auto blanks = openBlanks();
    ASSERT_GE(blanks.size(), 3u);
    placeRight(blanks[0]);
    placeRight(blanks[2]);
    _h->advanceSeconds(3.2f);
    // The last move is still in the air when the window closes.
    GridItem* last = openBlanks().front();
    tap(last->button->node());
    tap(freeTile(last->getValue())->node());
    const std::vector<int> values = valuesOf();
    const int seconds = board()->timeSecond();
    const int L0 = board()->matrixLength();
    int lastAt = -1;
    for (int r = 0; r < L0; ++r)
        for (int c = 0; c < L0; ++c)
            if (board()->cellAt(r, c) == last) lastAt = r * L0 + c;
    ASSERT_GE(seconds, 4);
    restart();

    ASSERT_TRUE(game()->continueNode->activeInHierarchy()) << "the home page offers to continue";
    EXPECT_NE(game()->progressLabel->text().find(GameController::difficultyName(2)), std::string::npos);
    tapPath(game()->continueNode.get(), "BtnContinue");
    _h->advanceSeconds(1.f);
    ASSERT_TRUE(board()->node()->activeInHierarchy());
    EXPECT_EQ(board()->difficult(), 2);
    EXPECT_GE(board()->timeSecond(), seconds) << "the clock goes on from where it was";
    EXPECT_LE(board()->timeSecond(), seconds + 2);
    EXPECT_EQ(valuesOf(), values) << "the same board";
    const int L = board()->matrixLength();
    ASSERT_EQ(L, L0);
    GridItem* landed = board()->cellAt(lastAt / L, lastAt % L);
    ASSERT_NE(landed, nullptr);
    EXPECT_EQ(landed->getFillValue(), landed->getValue()) << "the move in the air was kept";
    int placed = 0;
    for (const auto& t : board()->optionList()) placed += t && t->getOptionUse() ? 1 : 0;
    EXPECT_EQ(placed, 3);
}

} // namespace
} // namespace sl::test
