/*
 * Builds a complete headless game for each tutorial test and gives it a player's hand. SetUp
 * points the shared managers at the source assets and a temporary data folder, writes the packs
 * there, then instantiates the main scene. launch() must follow it, because it adds the home page
 * and the board under that scene's root. The helpers turn node positions into screen pixels for
 * input, and read results back from the recorded calls, sounds and popup nodes.
 */
#include "TutorialFixture.h"

#include "LayoutPacks.h"

#include <algorithm>
#include <filesystem>

#include "board/BoardComponents.h"
#include "board/BoardDevice.h"
#include "foundation/content/ResManager.h"
#include "foundation/content/ResUtil.h"
#include "foundation/core/EventManager.h"
#include "foundation/look/AudioManager.h"
#include "foundation/look/EffectManager.h"
#include "foundation/look/LookComponents.h"
#include "foundation/look/ThemeManager.h"
#include "foundation/text/LocaleManager.h"
#include "foundation/text/LocaleText.h"
#include "foundation/text/TableLocale.h"
#include "foundation/text/TableManager.h"
#include "foundation/ui/FoundationUiComponents.h"
#include "foundation/ui/UIPathHelper.h"
#include "foundation/ui/guide/UIGuider.h"
#include "modes/game/GameComponents.h"
#include "modes/result/ResultComponents.h"
#include "platform/anim/AnimClipLibrary.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/device/DeviceInfo.h"
#include "platform/input/Input.h"
#include "platform/layout/EngineComponents.h"
#include "platform/layout/LayoutAsset.h"
#include "platform/res/PackWriter.h"
#include "platform/scene/Canvas.h"
#include "platform/store/SettingsStore.h"
#include "progress/profile/ProfileManager.h"
#include "progress/statistics/StatisticsManager.h"
#include "testkit/MainScene.h"
#include "testkit/SoundPack.h"

namespace sl::test {

namespace {

const std::filesystem::path kSource = SUMLACE_SOURCE_DIR;

} // namespace

void TutorialTest::SetUp() {
    _h = std::make_unique<GameHarness>(GameWorld{.screenWidth = screenWidth, .screenHeight = screenHeight, .seed = 11});
    auto& reg = _h->registry();
    AnimClipLibrary::setFolder(kSource / "assets/anim");
    EffectManager::setEffectsFolder(kSource / "assets/effects");
    // The lambda copies the fixture's values, so later changes to them do not reach the device.
    // The width is fixed at 960 and the height keeps the pixel ratio: 1080 x 1920 becomes 960 x
    // 1706.67.
    BoardDevice::setProvider([w = screenWidth, hgt = screenHeight, pad = tablet, tall = longScreen] {
        board::DeviceFacts f;
        f.screen = {960, 960.f * static_cast<float>(hgt) / static_cast<float>(w)};
        f.pad = pad;
        f.longScreen = tall;
        return f;
    });
    ResUtil::setDataPath(_data.path());
    std::vector<std::filesystem::path> dirs{kSource / "assets/layouts/board"};
    for (const auto& d : uiLayoutFolders()) dirs.push_back(d);
    std::string err;
    // The packs go into the folder ResUtil was just pointed at, and all of them are written before
    // any layout is instantiated.
    ASSERT_TRUE(writeLayoutPacks(_data.path(), dirs, &err)) << err;
    ASSERT_TRUE(writeConfigPack(_data.path(), &err)) << err;
    ASSERT_TRUE(writeSoundPack(_data.path(), {"number_click", "number_fly", "button"}));
    useEnglishLightMode();

    std::string error;
    auto cellLayout = LayoutAsset::load(kSource / "assets/layouts/board/GridItem.json", reg, &error);
    ASSERT_TRUE(cellLayout) << error;
    // The cell template is shared by all boards, so it is set before launch() brings one in.
    GridItem::setTemplate(cellLayout);
    Node* root = instantiateMainScene(reg, screenWidth, screenHeight, &error);
    ASSERT_NE(root, nullptr) << error;
    _root = Ref<Node>(root);
    _ui = UIManager::Instance();

    _seams = std::make_unique<FakeSeams>(calls);
}

void TutorialTest::launch() {
    auto& reg = _h->registry();
    std::string error;
    auto home = LayoutAsset::load(kSource / "assets/layouts/ui/home/HomePage.json", reg, &error);
    ASSERT_TRUE(home) << error;
    Node* layer = _root->find("SceneLayer");
    Node* n = home->instantiate(layer);
    ASSERT_NE(n, nullptr);
    GameController* game = n->getComponent<GameController>();
    auto frame = LayoutAsset::load(kSource / "assets/layouts/board/MathView.json", reg, &error);
    ASSERT_TRUE(frame) << error;
    Node* b = frame->instantiate(layer);
    ASSERT_NE(b, nullptr);
    // The board enters hidden; opening the tutorial during the frame below is what shows it.
    b->setActive(false);
    _board = Ref<MathController>(b->getComponent<MathController>());
    // This link has to exist before the frame below, since the tutorial that starts there plays on
    // this board.
    game->mathController = _board;
    // GameController reads the profile when it wakes.
    _h->frame();
    for (int d = 1; d <= 4; ++d) // past every table: generated boards
        ProfileManager::Instance().debugSetLevelByDifficult(d, 1 << 20);
}

// Both resets are explicit because members die in reverse order of declaration: without them the
// data folder would be removed while the harness and the fakes still lived.
void TutorialTest::TearDown() {
    _seams.reset();
    _h.reset();
}

// An index past the tray gives null: with the tutorial's two tiles, tile(2) is null.
GridItem* TutorialTest::tile(size_t i) const {
    const auto& list = _board->optionList();
    return i < list.size() ? list[i].get() : nullptr;
}

// Compares whole strings, so the arguments must match too: "level_enter 1 1 0 guide 0" is not
// found by "level_enter".
int TutorialTest::count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

int TutorialTest::classicEnters(int difficult) const { return StatisticsManager::Instance().getClassicLevel(difficult); }

int TutorialTest::soundCount(const std::string& clip) const {
    int n = 0;
    for (const auto& p : _h->sound().played()) n += p.clip == clip ? 1 : 0;
    return n;
}

// Looks only at direct children of the popup layer and skips those already being destroyed, so a
// closing popup stops counting before its node is gone.
int TutorialTest::popupsOf(const std::string& className) const {
    int n = 0;
    Node* layer = _root->find("PopupLayer");
    for (const auto& ch : layer->children())
        for (const auto& comp : ch->components())
            if (comp->typeName() == className && !ch->isDestroying()) ++n;
    return n;
}

void TutorialTest::tap(Node* n) {
    ASSERT_NE(n, nullptr);
    _h->tapOn(*n, *_root->getComponent<Canvas>());
}

void TutorialTest::dragTileOnto(GridItem* t, GridItem* c) {
    ASSERT_NE(t, nullptr);
    ASSERT_NE(c, nullptr);
    Canvas& canvas = *_root->getComponent<Canvas>();
    // The rectangle's centre is used instead of the node's origin, which need not lie in the
    // middle.
    const Rect tr = t->node()->rect();
    const Vec2 from = canvas.worldToScreen(t->node()->transformPoint({tr.center(), 0}).xy());
    // A lifted face sits 200 design units (2 world units) above the pointer.
    const Rect cr = c->node()->rect();
    const Vec3 w = c->node()->transformPoint({cr.center(), 0});
    // The pointer aims 2 units below the cell so that the lifted face lands on it: for a cell
    // centre at y 5 the pointer ends at 3.
    const Vec2 to = canvas.worldToScreen({w.x, w.y - 2.f});
    _h->pressAt(from);
    // The twelve moves run from 1/12 of the way to exactly the target, giving the drag a path
    // instead of one jump.
    for (int i = 1; i <= 12; ++i) _h->moveTo(Vec2::lerp(from, to, static_cast<float>(i) / 12.f));
    _h->releaseAt(to);
}

void TutorialTest::tapSkip() { tap(_board->node()->find("GuideView/TopCover/SkipButton")); }

} // namespace sl::test
