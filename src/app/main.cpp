// The sumlace executable: the command line, start-up and the frame loop (engine frame, then
// draw). It plays the game; --sample shows the engine's sample screen, --layout a layout file.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/AppLanguage.h"
#include "app/shell/CommandLine.h"
#include "app/shell/GameScene.h"
#include "app/shell/SampleScreen.h"
#include "board/MathController.h"
#include "foundation/content/ResUtil.h"
#include "foundation/look/PackedContent.h"
#include "foundation/look/ThemeManager.h"
#include "foundation/text/LocaleManager.h"
#include "foundation/ui/guide/GuideUtil.h"
#include "progress/activities/download/HttpConstants.h"
#include "foundation/text/LocaleText.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/AppSettings.h"
#include "platform/core/DataFolderLock.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/RunLog.h"
#include "platform/device/AppPlatform.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/FrameRate.h"
#include "services/InstallSeams.h"
#include "platform/layout/ComponentRegistry.h"
#include "platform/layout/Engine.h"
#include "platform/layout/EngineComponents.h"
#include "platform/layout/LayoutAsset.h"
#include "platform/render/AppWindow.h"
#include "platform/render/FontChain.h"
#include "platform/render/FrameLoop.h"
#include "platform/render/PictureShape.h"
#include "platform/render/RasterCache.h"
#include "platform/render/TextStore.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/SceneDrawer.h"
#include "platform/scene/Canvas.h"

namespace fs = std::filesystem;
using namespace sl;

namespace {

constexpr Color kBackground = Color::hex(0xF3F5FA);
// The dark theme's page: a window wider or taller than the game shows it beside the canvases.
constexpr Color kDarkBackground = Color::hex(0x171A21);
constexpr int kRasterFlushFrame = 120;

// A folder given in the options wins over the platform's. The result may be empty, and main then
// runs without stored settings or disk caches.
fs::path dataFolder(const app::Options& o) {
    if (!o.dataDir.empty()) return o.dataDir;
    return AppPlatform::userDataFolder("sumlace");
}

// Runs after the build and again on each windowed frame, so a canvas created during play is fitted
// too. The size test spares canvases that already match from being fitted again.
void fitCanvases(Scene& scene, int w, int h) {
    scene.setScreenSize(w, h);
    for (Canvas* c : scene.findObjectsOfType<Canvas>(true))
        if (c->screenWidth() != w || c->screenHeight() != h) c->fitScreen(w, h);
}

// The sample wins if a layout is given as well. On false, main runs no frame and exits with 1.
bool buildContent(Scene& scene, const app::Options& o, int w, int h, app::GameScene& game) {
    if (o.sample) {
        app::buildSampleScreen(scene, w, h);
        return true;
    }
    if (o.layout.empty()) {
        std::string error;
        if (game.build(w, h, &error)) return true;
        std::fprintf(stderr, "sumlace: cannot build the main scene: %s\n", error.c_str());
        return false;
    }
    std::string error;
    auto asset = LayoutAsset::load(o.layout, ComponentRegistry::global(), &error);
    if (!asset) {
        std::fprintf(stderr, "sumlace: cannot load layout %s: %s\n", o.layout.c_str(), error.c_str());
        return false;
    }
    Node* root = asset->instantiate(nullptr);
    if (!root) return false;
    // A layout without its own canvas goes under one.
    if (!root->getComponentInChildren<Canvas>(true)) {
        Node* canvas = scene.createRoot("Canvas");
        canvas->addComponent<Canvas>()->fitScreen(w, h);
        root->setParent(canvas, false);
    }
    return true;
}

// The board is null when no game was built. A visible board whose matrix length is still 0 does
// not count, so the page alone cannot end an exitAtBoard run.
bool boardShown(const app::GameScene& game) {
    const MathController* board = game.board();
    return board && board->node()->activeInHierarchy() && board->matrixLength() > 0;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    auto parsed = app::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), &error);
    if (!parsed) {
        std::fprintf(stderr, "sumlace: %s\n%s", error.c_str(), app::usage().c_str());
        return 2;
    }
    const app::Options o = *parsed;
    if (o.help) {
        std::printf("%s", app::usage().c_str());
        return 0;
    }
    if (o.version) {
        std::printf("sumlace %s\n", SUMLACE_VERSION);
        return 0;
    }
    // The terminal shows warnings and errors; the whole log goes to the data folder's file.
    RunLog runLog(o.verbose);
    const bool headless = o.headless || !o.screenshot.empty();
    std::string startError;
    const bool started = AppPlatform::start(!headless, &startError);
    if (!headless && (!started || !AppWindow::showsOnScreen())) {
        // Without a display the game would run in a window nobody sees.
        std::fprintf(stderr, "no display: set DISPLAY, or use --headless\n");
        AppPlatform::stop();
        return 1;
    }
    if (!started) {
        std::fprintf(stderr, "sumlace: %s\n", startError.c_str());
        return 1;
    }

    // The packs: beside the executable when installed, else the build tree's data folder.
    if (!files::exists(fs::path(ResUtil::DataPath()) / "Config")) ResUtil::setDataPath(SUMLACE_DATA_DIR);
    AppSettings::merge(fs::path(ResUtil::DataPath()) / "settings.json");
    const fs::path data = dataFolder(o);
    std::unique_ptr<DataFolderLock> folderLock; // held until the process ends
    if (!data.empty()) {
        files::makeDirs(data);
        std::string why;
        folderLock = std::make_unique<DataFolderLock>(data, &why);
        if (folderLock->state() == DataFolderLock::State::HeldByOther) {
            // Two games on one folder would each write back their own stale progress.
            AppPlatform::showMessage("Sumlace",
                                     "another copy of the game is running on the data folder " + data.string() +
                                         "; close it first (nothing was changed)",
                                     !headless);
            AppPlatform::stop();
            return 1;
        }
        if (folderLock->state() == DataFolderLock::State::Unlockable) Log::warning("[App] the data folder is not locked: " + why);
        if (files::exists(data / "settings.json") || files::isLink(data / "settings.json"))
            AppSettings::merge(data / "settings.json", true);
        ResUtil::setPersistentDataFolder(data);
        // After the lock: a second game refused above leaves the running game's log alone.
        std::string logWhy;
        if (!runLog.keepIn(data, &logWhy)) Log::warning("[App] the log is not kept: " + logWhy);
    }

    if (!o.contentOrigin.empty()) HttpConstants::setOriginOverride(o.contentOrigin);
    if (o.verbose) Log::setFloor(LogLevel::Debug);

    FontRegistry fonts; // filled from the font pack once the scene exists
    TextEngine text(fonts);
    text.installMeasureHook();
    if (!headless) SoundManager::setInstance(std::make_shared<MixerSoundManager>());
    app::registerAllComponents(ComponentRegistry::global());
    if (!data.empty()) app::useDataFolder(data);
    installSeams();
    if (o.skipTutorial) GuideUtil::SetGuideFinished(GuideStep::GuideStart);

    int status = 0;
    {
        Scene scene;
        Scene::setCurrent(&scene);
        PackedContent::installAssetHooks();
        if (PackedContent::registerAtlases() == 0) Log::error("[App] no sprite atlases in " + ResUtil::DataPath());
        PackedContent::registerClipSets();
        if (PackedContent::registerFonts(fonts) == 0 && !fonts.installDefaults())
            Log::error("[App] no fonts; text will not draw");
        FrameRate::setTarget(30); // start-up runs at 30, the game proper at 60
        std::unique_ptr<HeadlessRenderer> offscreen;
        std::unique_ptr<AppWindow> window;
        try {
            if (headless) {
                // Drawn as a window of that size shows it: the nearest design shape, with bars.
                const PixelRect p = fitPicture(o.width, o.height, designShapeFor(o.width, o.height));
                offscreen = std::make_unique<HeadlessRenderer>(p.w, p.h);
                offscreen->frameIn(o.width, o.height, kBackground);
            } else window = std::make_unique<AppWindow>("Sumlace", o.width, o.height);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "sumlace: %s\n", e.what());
            AppPlatform::stop();
            return 1;
        }
        Renderer& renderer = headless ? static_cast<Renderer&>(*offscreen) : window->renderer();
        // The screen is the picture the window opened with, whatever the window's later size.
        DeviceInfo::setScreenSize(renderer.width(), renderer.height());
        SceneDrawer drawer(renderer, text);
        // Sprites rasterised in one run are read back in the next.
        if (!data.empty()) drawer.images().useRasterCache(std::make_shared<RasterCache>(data / "raster-cache"));
        if (!data.empty()) text.useDiskCache(std::make_shared<TextStore>(data / "raster-cache" / "text"));
        const bool playing = !o.sample && o.layout.empty();
        // The game's main screen chooses the language itself (stored, else the device's); the
        // other screens start in English.
        if (!playing && !app::useLanguage(o.language.empty() ? LocaleManager::DefaultLanguageName() : o.language))
            Log::warning("[App] interface texts missing; labels keep their English defaults");
        app::GameScene game;
        if (!buildContent(scene, o, renderer.width(), renderer.height(), game)) status = 1;
        if (playing && status == 0 && !o.language.empty() && !app::useLanguage(o.language))
            Log::warning("[App] interface texts missing for " + o.language);
        fitCanvases(scene, renderer.width(), renderer.height());
        Engine::layout(scene);
        FrameRate::setTarget(60);

        const int frames = o.frames > 0 ? o.frames : o.exitAtBoard ? 600 : (headless ? 1 : -1);
        FrameLoop loop(scene, drawer, renderer, kBackground,
                       window ? FrameLoop::Drawing::WhenChanged : FrameLoop::Drawing::EveryFrame);
        for (int i = 0; status == 0 && (frames < 0 || i < frames); ++i) {
            float dt = 1.f / 60;
            if (window) {
                if (!window->waitEvents(loop.idleWait())) break;
                if (window->takeExposed()) loop.redraw();
                dt = FrameRate::pace();
                fitCanvases(scene, renderer.width(), renderer.height());
            }
            // The rasters of the first screens are written once they are on screen.
            if (i == kRasterFlushFrame) {
                drawer.images().flushRasterCache();
                text.flushDiskCache();
            }
            loop.run(dt);
            loop.setBackground(ThemeManager::Instance().getTheme() == Theme::DarkMode ? kDarkBackground : kBackground);
            if (i == 0 && playing && !o.start.empty()) {
                std::string why;
                if (!app::applyStartAction(game, o.start, &why) && !why.empty())
                    std::fprintf(stderr, "sumlace: --start %s not applied: %s\n", o.start.c_str(), why.c_str());
            }
            loop.present();
            if (o.exitAtBoard && boardShown(game)) {
                const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                    std::chrono::system_clock::now().time_since_epoch());
                std::printf("sumlace: first board frame at %lld ns\n", static_cast<long long>(ns.count()));
                std::fflush(stdout);
                break;
            }
        }
        drawer.images().flushRasterCache();
        text.flushDiskCache();
        if (playing && status == 0) {
            // Events that came with the close are handled and the board's last change written.
            Engine::frame(scene, 0.f);
            game.flushSave();
        }
        if (status == 0 && !o.screenshot.empty()) {
            if (renderer.savePng(o.screenshot)) std::printf("sumlace: wrote %s\n", o.screenshot.c_str());
            else status = 1;
        }
        game.destroy();
        Engine::reset();
        Scene::setCurrent(nullptr);
    }
    TextEngine::uninstallMeasureHook();
    SoundManager::setInstance(nullptr);
    AppPlatform::stop();
    return status;
}
