// One full frame of the sample screen, headless at 1080 x 1920: the engine frame (update, tweens,
// layout) and the draw into the off-screen surface, as the shell's loop runs them.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/shell/AppLanguage.h"
#include "app/shell/GameScene.h"
#include "app/shell/SampleScreen.h"
#include "foundation/content/ResManager.h"
#include "foundation/content/ResUtil.h"
#include "foundation/look/PackedContent.h"
#include "foundation/ui/guide/GuideUtil.h"
#include "platform/layout/ComponentRegistry.h"
#include "platform/core/AppSettings.h"
#include "platform/layout/Engine.h"
#include "platform/render/FontChain.h"
#include "platform/render/SceneDrawer.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextEngine.h"

namespace {

using namespace sl;

struct Shell {
    FontRegistry fonts;
    TextEngine text{fonts};
    Shell() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        AppSettings::merge(std::string(SUMLACE_SOURCE_DIR) + "/assets/config/settings.json");
        AtlasRegistry::loadFolders(std::string(SUMLACE_SOURCE_DIR) + "/assets/atlas");
        ResUtil::setDataPath(SUMLACE_DATA_DIR);
        ResUtil::setPersistentDataFolder(std::filesystem::temp_directory_path() / "sumlace-bench-frame");
        fonts.installDefaults();
        text.installMeasureHook();
    }
};

void frameOf(benchmark::State& state, const char* language) {
    static Shell shell;
    Scene scene;
    Scene::setCurrent(&scene);
    app::useLanguage(language);
    HeadlessRenderer renderer(1080, 1920);
    SceneDrawer drawer(renderer, shell.text);
    app::buildSampleScreen(scene, 1080, 1920);
    // The first frame rasterises sprites and lines; the benchmark is the steady frame after it.
    Engine::frame(scene, 1.f / 60);
    drawer.draw(scene, Color::black());
    for (auto _ : state) {
        Engine::frame(scene, 1.f / 60);
        drawer.draw(scene, Color::black());
        renderer.present();
    }
    ResManager::Release();
    Engine::reset();
    Scene::setCurrent(nullptr);
}

void BM_SampleFrame(benchmark::State& state) { frameOf(state, "en"); }
BENCHMARK(BM_SampleFrame)->Unit(benchmark::kMillisecond);

// Arabic and Thai lines take the most shaping and face switching.
void BM_SampleFrameArabic(benchmark::State& state) { frameOf(state, "ar"); }
BENCHMARK(BM_SampleFrameArabic)->Unit(benchmark::kMillisecond);

// The game's home page as the app shows it after start-up, from the packs, at 1080 x 1920.
void BM_HomeFrame(benchmark::State& state) {
    static Shell shell;
    static bool once = [] {
        const auto data = std::filesystem::temp_directory_path() / "sumlace-bench-home";
        std::filesystem::remove_all(data);
        ResUtil::setPersistentDataFolder(data);
        app::registerAllComponents(ComponentRegistry::global());
        app::useDataFolder(data);
        GuideUtil::SetGuideFinished(GuideStep::GuideStart);
        return true;
    }();
    (void)once;
    Scene scene;
    Scene::setCurrent(&scene);
    PackedContent::installAssetHooks();
    PackedContent::registerAtlases();
    PackedContent::registerClipSets();
    HeadlessRenderer renderer(1080, 1920);
    SceneDrawer drawer(renderer, shell.text);
    app::GameScene game;
    std::string error;
    if (!game.build(1080, 1920, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Engine::layout(scene);
    // Past the page's entrance.
    for (int i = 0; i < 60; ++i) {
        Engine::frame(scene, 1.f / 60);
        drawer.draw(scene, Color::hex(0xF3F5FA));
    }
    for (auto _ : state) {
        Engine::frame(scene, 1.f / 60);
        drawer.draw(scene, Color::hex(0xF3F5FA));
        renderer.present();
    }
    if (const char* dir = std::getenv("SUMLACE_BENCH_PICTURES")) renderer.savePng(std::string(dir) + "/bench_home.png");
    game.destroy();
    ResManager::Release();
    Engine::reset();
    Scene::setCurrent(nullptr);
}
BENCHMARK(BM_HomeFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
