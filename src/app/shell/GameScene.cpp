#include "app/shell/GameScene.h"

#include <charconv>

#include "board/BoardComponents.h"
#include "board/MathController.h"
#include "foundation/content/ResManager.h"
#include "foundation/look/LookComponents.h"
#include "foundation/text/LocaleText.h"
#include "foundation/ui/FoundationUiComponents.h"
#include "foundation/ui/UILayoutBridge.h"
#include "modes/ModesComponents.h"
#include "modes/daily/DailyScreens.h"
#include "modes/game/GameController.h"
#include "modes/postcard/PostCardMainController.h"
#include "modes/statistics/StatisticsController.h"
#include "platform/anim/AnimSystem.h"
#include "platform/anim/Timers.h"
#include "platform/anim/Tweens.h"
#include "platform/core/AppSettings.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/device/Notifications.h"
#include "platform/input/Input.h"
#include "platform/layout/EngineComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/scene/Canvas.h"
#include "platform/sdk/SdkServices.h"
#include "platform/store/SettingsStore.h"
#include "progress/activities/ActivityManager.h"

namespace sl::app {

void registerAllComponents(ComponentRegistry& reg) {
    registerEngineComponents(reg);
    registerRenderComponents(reg);
    registerFoundationTextComponents(reg);
    registerLookComponents(reg);
    registerFoundationUiComponents(reg);
    registerBoardComponents(reg);
    registerModesComponents(reg);
}

bool useDataFolder(const std::filesystem::path& data) {
    files::makeDirs(data);
    // The store says itself why the run keeps its progress in memory only.
    const bool stored = SettingsStore::instance().openFile(data / "settings.db");
    Notifications::useDataFolder(data);
    SdkServices::useDataFolder(data, AppSettings::getString("googleplayUrl"));
    return stored;
}

namespace {

// A scene layout from the packs: "Layouts"/"main_scene" is UI/layouts.ab.
Node* instantiateFromPack(const std::string& pack, const std::string& name, Node* parent, std::string* error) {
    ResAssetPtr asset = ResManager::Instance().LoadScenePrefab(pack, name);
    if (!asset) {
        if (error) *error = "no layout " + name + " in pack " + pack;
        return nullptr;
    }
    std::string why;
    Node* n = instantiateLayout(*asset, parent, &why);
    if (!n && error) *error = name + ": " + why;
    return n;
}

} // namespace

bool GameScene::build(int screenWidth, int screenHeight, std::string* error) {
    Node* root = instantiateFromPack("Layouts", "main_scene", nullptr, error);
    if (!root) return false;
    _root = Ref<Node>(root);
    if (Canvas* canvas = root->getComponent<Canvas>()) canvas->fitScreen(screenWidth, screenHeight);
    Node* layer = root->find("SceneLayer");
    if (!layer) {
        if (error) *error = "the main scene has no SceneLayer";
        return false;
    }
    // The home page first: its main screen's scene-load steps (language, theme) come before
    // anything else wakes. The board goes above it and stays hidden until a game starts.
    Node* home = instantiateFromPack("Home", "HomePage", layer, error);
    if (!home) return false;
    _home = Ref<Node>(home);
    GameController* gc = home->getComponent<GameController>();
    if (!gc) {
        if (error) *error = "the home page has no GameController";
        return false;
    }
    DailyScreens::install(gc);
    Node* boardNode = instantiateFromPack("Main", "MathView", layer, error);
    if (!boardNode) return false;
    _board = Ref<Node>(boardNode);
    MathController* board = boardNode->getComponent<MathController>();
    if (!board) {
        if (error) *error = "the board layout has no MathController";
        return false;
    }
    boardNode->setActive(false);
    gc->mathController = Ref<MathController>(board);

    Ref<GameController> self(gc);
    _pauseListener = Input::addPauseListener(Owner(gc), [self](bool paused) {
        if (self) self->onApplicationPause(paused);
    });
    return true;
}

GameController* GameScene::game() const { return _home ? _home->getComponent<GameController>() : nullptr; }
MathController* GameScene::board() const { return _board ? _board->getComponent<MathController>() : nullptr; }

StatisticsController* GameScene::statistics() const {
    GameController* gc = game();
    return gc ? gc->statisticsTab() : nullptr;
}

// A pending win is settled even when the board is hidden. The rest needs a visible board, and the
// moves are landed before the save, which would otherwise miss them.
void GameScene::flushSave() {
    MathController* b = board();
    if (!b) return;
    // A win whose result step has not run yet: what it keeps is kept now.
    b->settleWin();
    if (!b->node()->activeInHierarchy()) return;
    // A tile in the air is a move the player has made: land it, so that its save is written.
    Tweens::killAll(true);
    // Runs the work waiting for the end of the frame now, since the app may close before another
    // frame comes.
    AnimSystem::runEndOfFrame();
    b->saveToLocal();
    if (b->isRunning()) b->saveTime();
}

// The save comes first because it needs the living nodes. The listener number and the references
// are cleared, so a second call finds nothing to do.
void GameScene::destroy() {
    flushSave();
    if (_pauseListener >= 0) Input::removePauseListener(_pauseListener);
    _pauseListener = -1;
    if (_root) _root->destroy();
    _root = {};
    _home = _board = {};
}

namespace {

void startWon(GameController& gc, MathController* board) {
    // The developer switches: every placement wins, hints are free.
    MathController::debugType = 1;
    MathController::hintType = 1;
    gc.startGame(1);
    if (!board) return;
    Ref<MathController> self(board);
    Timers::after(Owner(board), 2.f, [self] {
        if (self) self->onClickHint();
    });
}

} // namespace

bool isStartAction(const std::string& what) {
    if (what == "home" || what == "statistics" || what == "daily" || what == "trophies" || what == "chooser" ||
        what == "settings" || what == "continue" || what == "endless" || what == "postcard" || what == "won")
        return true;
    if (what.rfind("classic:", 0) != 0 || what.size() != 9) return false;
    return what[8] >= '1' && what[8] <= '4';
}

bool applyStartAction(GameScene& scene, const std::string& what, std::string* why) {
    GameController* gc = scene.game();
    if (!gc || !isStartAction(what)) return false;
    if (what == "home") return true;
    // A board started over the first-run tutorial would keep the tutorial's overlays and its
    // empty tray; the tutorial comes first.
    if (MathController* b = scene.board(); b && b->isGuide()) {
        if (why) *why = "the first-run tutorial comes first (--skip-tutorial skips it)";
        return false;
    }
    if (what == "statistics") gc->onClickStastics();
    else if (what == "daily") gc->onClickDailyChallenge();
    else if (what == "trophies") gc->onClickTutorial(); // the home page's trophy button
    else if (what == "chooser") gc->onClickNewGame();
    else if (what == "settings") gc->onClickSetting();
    else if (what == "continue") gc->onClickContinue();
    else if (what == "postcard") {
        // Activities arrive with the remote configuration and their packs' download: a first run
        // on a new data folder has none yet.
        ActivityBase* open = ActivityManager::Instance().getOpenActivity();
        if (!open) {
            if (why) *why = "no post-card activity is open (it comes with the remote configuration and its download)";
            return false;
        }
        if (!PostCardMainController::createAndPopup(gc, open)) {
            if (why) *why = "the post-card main screen of " + open->getActivityName() + " cannot be built";
            return false;
        }
    } else if (what == "endless") gc->onClickEndless();
    else if (what == "won") startWon(*gc, scene.board());
    else gc->startGame(what[8] - '0');
    return true;
}

} // namespace sl::app
