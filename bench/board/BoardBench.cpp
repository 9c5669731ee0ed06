// One frame of a 13 x 13 board mid-game, headless at 1080 x 1920: the engine frame (timer,
// tweens, layout) and the draw of the board's frame, cells and tray into the off-screen surface;
// the board at rest, and with one placed number turning wrong and back, one change a frame.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "board/BoardComponents.h"
#include "board/BoardDevice.h"
#include "foundation/core/LocalStorage.h"
#include "board/GridItem.h"
#include "board/MathController.h"
#include "foundation/content/ResUtil.h"
#include "foundation/look/LookComponents.h"
#include "foundation/look/ThemeManager.h"
#include "foundation/text/LocaleText.h"
#include "platform/core/AppSettings.h"
#include "platform/core/Random.h"
#include "platform/layout/Engine.h"
#include "platform/layout/EngineComponents.h"
#include "platform/layout/LayoutAsset.h"
#include "platform/render/FontChain.h"
#include "platform/render/SceneDrawer.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextEngine.h"
#include "platform/scene/Canvas.h"
#include "platform/store/SettingsStore.h"
#include "progress/profile/ProfileManager.h"

namespace {

using namespace sl;

const std::string kSource = SUMLACE_SOURCE_DIR;

struct Shell {
    FontRegistry fonts;
    TextEngine text{fonts};
    ComponentRegistry registry;
    std::shared_ptr<LayoutAsset> frame;
    Shell() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SettingsStore::instance().openMemory();
        // The tables the board's labels and levels look up, and the key of the enciphered ones.
        ResUtil::setDataPath(SUMLACE_DATA_DIR);
        AppSettings::merge(std::string(SUMLACE_DATA_DIR) + "/settings.json");
        AtlasRegistry::loadFolders(kSource + "/assets/atlas");
        fonts.installDefaults();
        text.installMeasureHook();
        registerEngineComponents(registry);
        registerFoundationTextComponents(registry);
        registerLookComponents(registry);
        registerBoardComponents(registry);
        GridItem::setTemplate(LayoutAsset::load(kSource + "/assets/layouts/board/GridItem.json", registry));
        frame = LayoutAsset::load(kSource + "/assets/layouts/board/MathView.json", registry);
        BoardDevice::setProvider([] {
            board::DeviceFacts d;
            d.screen = {960.f, 1920.f / 1.125f};
            return d;
        });
        // No sound pack here: the sounds are off, as a player may have them.
        LocalStorage::SetBool("sound", false);
        // Past the level tables, so that the board is generated.
        for (int d = 1; d <= 4; ++d) ProfileManager::Instance().debugSetLevelByDifficult(d, 1 << 20);
    }
};

void boardFrame13(benchmark::State& state, bool oneCellChanging) {
    static Shell shell;
    Scene scene;
    Scene::setCurrent(&scene);
    scene.setScreenSize(1080, 1920);
    Node* canvas = scene.createRoot("Canvas");
    canvas->addComponent<Canvas>()->fitScreen(1080, 1920);
    Node* root = shell.frame ? shell.frame->instantiate(canvas) : nullptr;
    MathController* board = root ? root->getComponent<MathController>() : nullptr;
    if (!board) {
        state.SkipWithError("the board's layouts did not load");
        return;
    }
    Engine::frame(scene, 1.f / 60);
    // The expert generator makes 13-cell sides; seeds are tried until one does.
    for (uint64_t seed = 1; seed < 200; ++seed) {
        Random::setSource(std::make_shared<SeededRandom>(seed));
        board->init();
        board->setGameKey("bench");
        board->setDifficult(4);
        board->generateNewMap();
        if (board->matrixLength() == 13) break;
    }
    if (board->matrixLength() != 13) {
        state.SkipWithError("no 13 x 13 board");
        return;
    }
    // Mid-game: half of the blanks hold their numbers (with their colours).
    int placed = 0;
    std::set<const GridItem*> taken; // the pictures only: the board's state is left as it was
    for (int r = 0; r < 13; ++r)
        for (int c = 0; c < 13; ++c)
            if (GridItem* g = board->cellAt(r, c); g && g->getFillValue() < 0 && (placed++ % 2 == 0))
                for (const auto& t : board->optionList())
                    if (!taken.count(t.get()) && t->getValue() == g->getValue()) {
                        taken.insert(t.get());
                        t->node()->setActive(false);
                        g->setFillValue(g->getValue(), true);
                        break;
                    }
    HeadlessRenderer renderer(1080, 1920);
    SceneDrawer drawer(renderer, shell.text);
    for (int i = 0; i < 90; ++i) Engine::frame(scene, 1.f / 60); // the tray's entrance is over
    drawer.draw(scene, Color::black());
    if (const char* dir = std::getenv("SUMLACE_BENCH_PICTURES")) {
        renderer.savePng(std::string(dir) + "/bench_board13_light.png");
        ThemeManager::Instance().changeTheme(Theme::DarkMode);
        for (int i = 0; i < 30; ++i) Engine::frame(scene, 1.f / 60);
        drawer.draw(scene, Color::black());
        renderer.savePng(std::string(dir) + "/bench_board13_dark.png");
        ThemeManager::Instance().changeTheme(Theme::LightMode);
        for (int i = 0; i < 30; ++i) Engine::frame(scene, 1.f / 60);
        drawer.draw(scene, Color::black());
    }
    GridItem* changing = nullptr;
    for (int r = 0; r < 13 && !changing; ++r)
        for (int c = 0; c < 13 && !changing; ++c)
            if (GridItem* g = board->cellAt(r, c); g && g->getFillValue() > 0) changing = g;
    if (oneCellChanging && !changing) {
        state.SkipWithError("no placed number");
        return;
    }
    // The board at rest before: its panel is in its cached texture.
    for (int i = 0; i < 2; ++i) {
        Engine::frame(scene, 1.f / 60);
        drawer.draw(scene, Color::black());
        renderer.present();
    }
    bool wrong = false;
    for (auto _ : state) {
        if (oneCellChanging) {
            wrong = !wrong;
            if (wrong) changing->setError();
            else changing->setNormal();
        }
        Engine::frame(scene, 1.f / 60);
        drawer.draw(scene, Color::black());
        renderer.present();
    }
    state.counters["layersDrawn"] = drawer.stats().layersDrawn;
    state.counters["layersCopied"] = drawer.stats().layersCopied;
    root->destroy();
    Engine::reset();
    Scene::setCurrent(nullptr);
}
void BM_BoardFrame13(benchmark::State& state) { boardFrame13(state, false); }
BENCHMARK(BM_BoardFrame13)->Unit(benchmark::kMillisecond);

void BM_BoardFrame13OneCellChanging(benchmark::State& state) { boardFrame13(state, true); }
BENCHMARK(BM_BoardFrame13OneCellChanging)->Unit(benchmark::kMillisecond);

// The yardstick of the frame above: one opaque full-screen texture copy through the same
// renderer, the least a frame that changes every pixel can cost.
void BM_FullScreenCopy(benchmark::State& state) {
    HeadlessRenderer renderer(1080, 1920);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0xF3, 0xF5, 0xFA, 0xFF));
    TexturePtr tex = renderer.createTexture(s);
    SDL_FreeSurface(s);
    if (!tex) {
        state.SkipWithError("no texture");
        return;
    }
    SDL_SetTextureBlendMode(tex->handle(), SDL_BLENDMODE_NONE);
    for (auto _ : state) {
        SDL_RenderCopy(renderer.sdl(), tex->handle(), nullptr, nullptr);
        renderer.present();
    }
}
BENCHMARK(BM_FullScreenCopy)->Unit(benchmark::kMillisecond);

// One frame of a fade: a translucent fill over the whole screen, as the start's fade draws it.
void BM_FullScreenFade(benchmark::State& state) {
    HeadlessRenderer renderer(1080, 1920);
    const Vertex a{{0, 0}, Color::hex(0xF3F5FA).withAlpha(0.5f), {0, 0}}, b{{0, 1920}, a.color, {0, 1}},
        d{{1080, 1920}, a.color, {1, 1}}, e{{1080, 0}, a.color, {1, 0}};
    const Vertex quad[6] = {a, b, d, a, d, e};
    for (auto _ : state) {
        renderer.drawTriangles(nullptr, quad, 6);
        renderer.present();
    }
}
BENCHMARK(BM_FullScreenFade)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
