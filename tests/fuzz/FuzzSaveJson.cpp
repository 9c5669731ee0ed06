// The saved game in progress (the store's "normal" text): checked as the home page checks it
// before offering to continue, restored onto a headless board when it passes, and played for a
// few frames.
#include <memory>

#include "board/BoardComponents.h"
#include "board/BoardDevice.h"
#include "board/GridItem.h"
#include "board/MathController.h"
#include "foundation/core/LocalStorage.h"
#include "foundation/look/LookComponents.h"
#include "foundation/look/ThemeManager.h"
#include "foundation/text/LocaleText.h"
#include "kit/FuzzKit.h"
#include "platform/core/Random.h"
#include "platform/layout/LayoutAsset.h"
#include "platform/store/SettingsStore.h"
#include "progress/profile/ProfileManager.h"
#include "testkit/EngineHarness.h"

using namespace sl;

namespace {

// One board is built on the first input and reused for all later ones, while the settings store is
// emptied before each input. The input then goes in as the "normal" save, and only a save that
// hasUsableSave() accepts is restored, stepped and serialised again.
const std::string kLayouts = std::string(SUMLACE_SOURCE_DIR) + "/assets/layouts/board/";

struct Board {
    std::unique_ptr<test::EngineHarness> h;
    Ref<MathController> controller;

    // The memory store and the seeded random source come first, so the board's set-up uses no
    // settings file and draws repeatable numbers. If the frame layout fails to load, controller
    // stays unset and the fuzz entry returns early.
    Board() {
        SettingsStore::instance().openMemory();
        Random::setSource(std::make_shared<SeededRandom>(7));
        h = std::make_unique<test::EngineHarness>(1080, 1920);
        registerFoundationTextComponents(h->registry());
        registerLookComponents(h->registry());
        registerBoardComponents(h->registry());
        ThemeManager::Instance().changeTheme(Theme::LightMode);
        BoardDevice::setProvider([] {
            board::DeviceFacts d;
            // The scale is 1080 / 960 = 1.125, which makes the screen 960 by about 1706.7 units.
            d.screen = {960.f, 1920.f / (1080.f / 960.f)};
            return d;
        });
        for (int d = 1; d <= 4; ++d) ProfileManager::Instance().debugSetLevelByDifficult(d, 1 << 20);
        GridItem::setTemplate(LayoutAsset::load(kLayouts + "GridItem.json", h->registry()));
        auto frame = LayoutAsset::load(kLayouts + "MathView.json", h->registry());
        Node* root = frame ? frame->instantiate(h->canvas()) : nullptr;
        if (root) controller = Ref<MathController>(root->getComponent<MathController>());
        h->frame();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    static Board* board = new Board();
    if (!board->controller) return 0; // the layouts did not load: nothing to fuzz
    // Clearing must come before the save is stored, or it would wipe the input as well.
    SettingsStore::instance().deleteAll();
    LocalStorage::SetString("normal", fuzz::asText(data, size));
    MathController& c = *board->controller;
    c.init();
    if (!c.hasUsableSave("normal")) return 0;
    c.recoverFromLocal("normal");
    for (int i = 0; i < 3; ++i) board->h->frame();
    (void)c.buildSaveJson();
    return 0;
}
