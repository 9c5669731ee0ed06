// One full frame of the sample screen, headless at 1080 x 1920: the engine frame (update, tweens,
// layout) and the draw into the off-screen surface, as the shell's loop runs them.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "app/shell/AppLanguage.h"
#include "app/shell/GameScene.h"
#include "modes/endless/EndlessCompleteController.h"
#include "modes/endless/EndlessStageCompleteController.h"
#include "app/shell/SampleScreen.h"
#include "foundation/content/ResManager.h"
#include "foundation/content/ResUtil.h"
#include "foundation/look/PackedContent.h"
#include "foundation/ui/guide/GuideUtil.h"
#include "modes/daily/DailyChallengeAchievementController.h"
#include "modes/daily/DailyChallengeInfoController.h"
#include "modes/game/GameController.h"
#include "modes/settings/ChangeThemeTipController.h"
#include "modes/settings/LocalePopupController.h"
#include "modes/store/HintPackController.h"
#include "modes/store/RemoveAdsController.h"
#include "modes/store/StoreRewardController.h"
#include "modes/postcard/PostCardMainController.h"
#include "progress/activities/ActivityManager.h"
#include "progress/activities/download/HttpConstants.h"
#include "progress/profile/ProfileManager.h"
#include "services/store/PurchaseSheetController.h"
#include "platform/layout/ComponentRegistry.h"
#include "platform/core/AppSettings.h"
#include "platform/core/Clock.h"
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

// The game's home page as the app shows it after start-up, from the packs, at 1080 x 1920, with
// `open` run on it first (a screen opened over it); the steady frame once all has come to rest.
void gameFrame(benchmark::State& state, const char* picture, const std::function<void(app::GameScene&)>& open) {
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
    if (open) {
        Engine::frame(scene, 1.f / 60);
        open(game);
    }
    // Past the page's entrance (and the opened screen's).
    for (int i = 0; i < 60; ++i) {
        Engine::frame(scene, 1.f / 60);
        drawer.draw(scene, Color::hex(0xF3F5FA));
    }
    for (auto _ : state) {
        Engine::frame(scene, 1.f / 60);
        drawer.draw(scene, Color::hex(0xF3F5FA));
        renderer.present();
    }
    state.counters["images"] = drawer.stats().images;
    state.counters["layersCopied"] = drawer.stats().layersCopied;
    state.counters["veilsCopied"] = drawer.stats().veilsCopied;
    if (const char* dir = std::getenv("SUMLACE_BENCH_PICTURES"))
        renderer.savePng(std::string(dir) + "/" + picture + ".png");
    game.destroy();
    ResManager::Release();
    Engine::reset();
    Scene::setCurrent(nullptr);
}
void BM_HomeFrame(benchmark::State& state) { gameFrame(state, "bench_home", nullptr); }
BENCHMARK(BM_HomeFrame)->Unit(benchmark::kMillisecond);

// The settings popup at rest over the home page: an opaque full-screen sheet over the page.
void BM_SettingsFrame(benchmark::State& state) {
    gameFrame(state, "bench_settings", [](app::GameScene& game) {
        if (GameController* gc = game.game()) gc->onClickSetting();
    });
}
BENCHMARK(BM_SettingsFrame)->Unit(benchmark::kMillisecond);

// The other settings and store screens at rest over the home page, one case each.
void BM_LanguageFrame(benchmark::State& state) {
    gameFrame(state, "bench_language", [](app::GameScene&) { LocalePopupController::createAndPopup(); });
}
BENCHMARK(BM_LanguageFrame)->Unit(benchmark::kMillisecond);

void BM_ThemeTipFrame(benchmark::State& state) {
    gameFrame(state, "bench_theme_tip", [](app::GameScene&) { ChangeThemeTipController::createAndPopup({2.9f, 7.5f, 0}); });
}
BENCHMARK(BM_ThemeTipFrame)->Unit(benchmark::kMillisecond);

void BM_StoreRewardFrame(benchmark::State& state) {
    gameFrame(state, "bench_store_reward", [](app::GameScene&) {
        StoreRewardController::createAndPopup({Item(ItemType::Hint, 2)}, "sumlace.app.hint1", nullptr);
    });
}
BENCHMARK(BM_StoreRewardFrame)->Unit(benchmark::kMillisecond);

void BM_HintPackFrame(benchmark::State& state) {
    gameFrame(state, "bench_hint_pack", [](app::GameScene&) { HintPackController::createAndPopup(nullptr); });
}
BENCHMARK(BM_HintPackFrame)->Unit(benchmark::kMillisecond);

void BM_RemoveAdsFrame(benchmark::State& state) {
    gameFrame(state, "bench_remove_ads", [](app::GameScene&) {
        ProfileManager::Instance().setAdsPopTimes(RemoveAdsController::intervalAds);
        RemoveAdsController::createAndPopup(nullptr, false);
    });
}
BENCHMARK(BM_RemoveAdsFrame)->Unit(benchmark::kMillisecond);

void BM_PurchaseSheetFrame(benchmark::State& state) {
    gameFrame(state, "bench_purchase_sheet",
              [](app::GameScene&) { PurchaseSheetController::createAndPopup("sumlace.app.noads", [](bool) {}); });
}
BENCHMARK(BM_PurchaseSheetFrame)->Unit(benchmark::kMillisecond);

// The daily tab's calendar at rest, and its info popup over the home page.
void BM_DailyTabFrame(benchmark::State& state) {
    gameFrame(state, "bench_daily_tab", [](app::GameScene& game) {
        if (GameController* gc = game.game()) gc->onClickDailyChallenge();
    });
}
BENCHMARK(BM_DailyTabFrame)->Unit(benchmark::kMillisecond);

void BM_DailyInfoFrame(benchmark::State& state) {
    gameFrame(state, "bench_daily_info", [](app::GameScene&) { DailyChallengeInfoController::createAndPopup(); });
}
BENCHMARK(BM_DailyInfoFrame)->Unit(benchmark::kMillisecond);

void BM_TrophyFrame(benchmark::State& state) {
    gameFrame(state, "bench_trophies", [](app::GameScene&) { DailyChallengeAchievementController::createAndPopup(); });
}
BENCHMARK(BM_TrophyFrame)->Unit(benchmark::kMillisecond);

// The post-card main screen at rest over the home page: the sample activity's pack from the
// build's content folder, its first card of 3 x 3 levels with two done.
void BM_PostCardMainFrame(benchmark::State& state) {
    gameFrame(state, "bench_postcard_main", [](app::GameScene& game) {
        const auto pack = std::filesystem::path(SUMLACE_DATA_DIR).parent_path() /
                          "content/sumlace_res/android/v6/Activity/christmas.ab";
        const auto to = std::filesystem::path(ResUtil::PersistDataPath()) / "Activity/christmas.ab";
        std::filesystem::create_directories(to.parent_path());
        std::filesystem::copy_file(pack, to, std::filesystem::copy_options::overwrite_existing);
        HttpConstants::setOriginOverride("http://127.0.0.1:1");
        const int64_t now = Clock::nowUtcMillis();
        Json rows = Json::array({{1, 2, 3}, {4, 1, 2}, {3, 4, 1}});
        ActivityManager::Instance().initActivityFromServer(
            Json{{"events", {{{"id", 7}, {"eventName", "christmas"}, {"startTime", now - 86400000},
                              {"endTime", now + 86400000}, {"appVersion", 2},
                              {"postCards", {{{"levelList", rows}, {"rewards", {{0, 6}}}}}}}}}}
                .dump());
        ActivityBase* activity = ActivityManager::Instance().findActivity(7);
        if (!activity) return;
        activity->finishShowStartView();
        activity->finishShowInfo();
        activity->finishLevel(0, 0);
        activity->finishLevel(0, 4);
        PostCardMainController::createAndPopup(game.game(), activity);
    });
}
BENCHMARK(BM_PostCardMainFrame)->Unit(benchmark::kMillisecond);

// An endless stage's board at rest (lives, stage and score in its header), and the endless
// popups that cover most of it over the home page.
void BM_EndlessBoardFrame(benchmark::State& state) {
    gameFrame(state, "bench_endless_board", [](app::GameScene& game) {
        GuideUtil::SetGuideFinished(GuideStep::GuideEndless);
        ProfileManager::Instance().endlessClearCurData();
        if (GameController* gc = game.game()) gc->onClickEndless();
    });
}
BENCHMARK(BM_EndlessBoardFrame)->Unit(benchmark::kMillisecond);

void BM_EndlessStageClearFrame(benchmark::State& state) {
    gameFrame(state, "bench_endless_clear",
              [](app::GameScene&) { EndlessStageCompleteController::createAndPopup([] {}, 80, 2, 0, {}, 30); });
}
BENCHMARK(BM_EndlessStageClearFrame)->Unit(benchmark::kMillisecond);

void BM_EndlessResultFrame(benchmark::State& state) {
    gameFrame(state, "bench_endless_result", [](app::GameScene&) { EndlessCompleteController::createAndPopup(nullptr); });
}
BENCHMARK(BM_EndlessResultFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
