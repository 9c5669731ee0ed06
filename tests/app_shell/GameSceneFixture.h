#pragma once
// The game as the app starts it, for tests that play it, in a world of its own (the game
// harness): the packed main scene, home page, board and statistics tab, the real managers
// behind the seams, the desktop stand-ins and a settings file in a temporary data folder.
// Taps, drags and restarts go through the real scene as a player would; a restart is a new
// process on the same folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ShellEnv.h"
#include "app/shell/GameScene.h"
#include "board/MathController.h"
#include "foundation/content/ResManager.h"
#include "foundation/core/EventManager.h"
#include "foundation/core/LocalStorage.h"
#include "foundation/look/AudioManager.h"
#include "foundation/look/PackedContent.h"
#include "foundation/look/ThemeManager.h"
#include "foundation/text/TableLevel.h"
#include "foundation/text/TableManager.h"
#include "foundation/ui/UIManager.h"
#include "foundation/ui/guide/GuideUtil.h"
#include "foundation/ui/guide/UIGuider.h"
#include "modes/game/GameController.h"
#include "modes/popups/GameSelectController.h"
#include "modes/result/LevelCompleteController.h"
#include "progress/seams/Seams.h"
#include "progress/activities/ActivityManager.h"
#include "progress/daily/DailyChallengeManager.h"
#include "progress/profile/ProfileManager.h"
#include "modes/statistics/StatisticsController.h"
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
#include "progress/statistics/StatisticsManager.h"
#include "rules/CellCode.h"
#include "services/InstallSeams.h"
#include "services/ads/AdService.h"
#include "services/analytics/AnalyticsService.h"
#include "services/consent/ConsentService.h"
#include "services/social/SocialService.h"
#include "services/ads/AdManager.h"
#include "services/analytics/FirebaseManager.h"
#include "services/analytics/LogManager.h"
#include "services/consent/GdprManager.h"
#include "services/social/FacebookManager.h"
#include "testkit/GameHarness.h"

namespace sl::test {

class GameSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        _h = std::make_unique<GameHarness>(world);
        notifications = std::make_shared<RecordingNotificationService>();
        launch(!firstRun);
    }

    void TearDown() override {
        quit();
        _h.reset();
    }

    // A process start up to the end of the main screen's first frame.
    void launch(bool tutorialDone = true) {
        if (!_h) _h = std::make_unique<GameHarness>(world);
        else _h->relaunch();
        _h->loadPacks();
        const bool stored = app::useDataFolder(dataPath());
        if (world.storeMustOpen) ASSERT_TRUE(stored);
        // One recorder for the whole test: reminders a quit scheduled are seen after the restart.
        Notifications::setService(notifications);
        installSeams();
        recordStartUp();
        if (tutorialDone) GuideUtil::SetGuideFinished(GuideStep::GuideStart);
        std::string error;
        ASSERT_TRUE(_scene.build(world.screenWidth, world.screenHeight, &error)) << error;
        ASSERT_NE(game(), nullptr);
        ASSERT_NE(board(), nullptr);
        _running = true;
        _h->frame();
        _h->advanceSeconds(0.5f);
    }

    // The window closes: the app's own close steps; the process ends with the next launch.
    void quit() {
        if (!_running) return;
        _scene.destroy();
        _running = false;
    }

    void restart() {
        quit();
        launch();
    }

    // Puts noting versions of the real seams in place of those installSeams installed, so that
    // each start-up call is noted before it runs. The managers the main screen calls directly
    // are noted by what they leave: the profile read and created, the sound flags logged.
    void recordStartUp() {
        auto note = [this](std::string call) {
            if (call == "consent") {
                if (!ProfileManager::Instance().getCreateTime().empty()) calls.push_back("profile");
                if (AudioManager::InstanceExists()) calls.push_back("audio");
            }
            if (call == "analytics" && notifications->registerCalls == 0) calls.push_back("no notifications yet");
            calls.push_back(std::move(call));
        };
        struct Consent : ConsentService {
            std::function<void(std::string)> note;
            void init(std::function<void()> done) override {
                note("consent");
                ConsentService::init(std::move(done));
            }
            void checkTracking(std::function<void()> done) override {
                note("tracking");
                ConsentService::checkTracking(std::move(done));
            }
        };
        struct Social : SocialService {
            std::function<void(std::string)> note;
            void init(std::function<void(int)> done) override {
                note("social");
                SocialService::init(std::move(done));
            }
        };
        struct Analytics : AnalyticsService {
            std::function<void(std::string)> note;
            void init() override {
                note("analytics");
                AnalyticsService::init();
            }
            void checkRetentionEvent() override {
                note("retention");
                AnalyticsService::checkRetentionEvent();
            }
        };
        struct Ads : AdService {
            std::function<void(std::string)> note;
            void init() override {
                note("ads");
                AdService::init();
            }
        };
        auto consent = std::make_shared<Consent>();
        auto social = std::make_shared<Social>();
        auto analytics = std::make_shared<Analytics>();
        auto ads = std::make_shared<Ads>();
        consent->note = social->note = analytics->note = ads->note = note;
        Seams::setConsent(consent);
        Seams::setSocial(social);
        Seams::setAnalytics(analytics);
        Seams::setAds(ads);
    }

    GameController* game() const { return _scene.game(); }
    MathController* board() const { return _scene.board(); }
    Canvas& canvas() const { return *_scene.root()->getComponent<Canvas>(); }

    void tap(Node* n) {
        ASSERT_NE(n, nullptr);
        _h->tapOn(*n, canvas());
    }
    void tapPath(Node* from, const std::string& path) {
        ASSERT_NE(from, nullptr);
        tap(from->find(path));
    }
    Vec2 screenOf(Node* n) const {
        const Rect r = n->rect();
        return canvas().worldToScreen(n->transformPoint({r.center(), 0}).xy());
    }
    // Down on a tray tile, a few moves, up where its lifted face (two world units above the
    // finger) covers the cell, as a player drags.
    void dragTileOnto(GridItem* tile, GridItem* cell) {
        ASSERT_NE(tile, nullptr);
        ASSERT_NE(cell, nullptr);
        const Rect r = cell->node()->rect();
        const Vec3 w = cell->node()->transformPoint({r.center(), 0});
        dragFrom(screenOf(tile->node()), canvas().worldToScreen({w.x, w.y - 2.f}));
    }
    void dragFrom(Vec2 a, Vec2 b) {
        Input::queuePointerDown(a);
        _h->frame();
        for (int i = 1; i <= 6; ++i) {
            Input::queuePointerMove(Vec2::lerp(a, b, static_cast<float>(i) / 6.f));
            _h->frame();
        }
        Input::queuePointerUp(b);
        _h->frame();
    }
    void pressBack() {
        Input::queueBackKey();
        _h->frame();
    }
    // What the player sees now, as a PNG in $SUMLACE_SHOTS (else the build's screenshots folder).
    void snapshot(const std::string& name) {
        const char* dir = std::getenv("SUMLACE_SHOTS");
        const std::filesystem::path folder = dir && *dir ? std::filesystem::path(dir) : std::filesystem::path(screenshotDir());
        std::filesystem::create_directories(folder);
        HeadlessRenderer renderer(world.screenWidth, world.screenHeight);
        SceneDrawer drawer(renderer, sharedText());
        drawer.draw(_h->scene(), Color::hex(0xF3F5FA));
        EXPECT_TRUE(renderer.savePng(folder / (name + ".png"))) << name;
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
        if (cell) {
            ASSERT_EQ(cell->getFillValue(), cell->getValue());
        }
    }
    // The won board's result screen, once its buttons take presses: Continue starts the next board.
    void continueFromResult() {
        _h->advanceSeconds(1.2f);
        auto* result = UIManager::Instance()->FindUI<LevelCompleteController>();
        ASSERT_NE(result, nullptr) << "a classic win shows its result screen";
        tap(result->node()->find("Screen/Content/Root/BottomNode/BtnContinue"));
        _h->advanceSeconds(2.5f);
    }
    // Fills every blank of the board in play but one with its number.
    void placeAllButTheLast() {
        auto blanks = openBlanks();
        ASSERT_GE(blanks.size(), 2u);
        for (size_t i = 0; i + 1 < blanks.size(); ++i) {
            placeRight(blanks[i]);
            ASSERT_FALSE(HasFatalFailure());
        }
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

    // A saved board as its winning move would have left it: every blank holds its number, and
    // as many tray tiles of each number are used.
    static void solveSave(Json& save) {
        std::map<int, int> placed;
        for (auto& e : save["map"])
            if (e[3].get<int>() == -1) {
                e[3] = e[2];
                ++placed[e[2].get<int>()];
            }
        for (auto& t : save["option"])
            if (t[2].get<int>() == 0 && placed[t[1].get<int>()] > 0) {
                --placed[t[1].get<int>()];
                t[2] = 1;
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

    // Set by a fixture's constructor: the first start of a new player, tutorial not done.
    bool firstRun = false;
    // Set by a fixture's constructor: the world each start is made in.
    GameWorld world{.screenWidth = kWidth, .screenHeight = kHeight, .seed = 11};
    std::vector<std::string> calls;
    std::shared_ptr<RecordingNotificationService> notifications;
    std::unique_ptr<GameHarness> _h;
    app::GameScene _scene;

    const std::filesystem::path& dataPath() const { return _h->dataFolder(); }

private:
    bool _running = false;
};

} // namespace sl::test
