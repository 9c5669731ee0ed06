/*
 * Builds a headless game world for the mode tests: a harness of the wanted screen size, layout
 * packs written to a test data folder, the main scene, and fakes that log their calls. SetUp
 * prepares the world but not the home page; a test stores its state first and then calls loadHome,
 * which adds the page and a board. The fakes append to one shared list, so count and indexOf can
 * check order across services. The remaining helpers switch to real texts and atlases for
 * pictures, read pixels and tap nodes.
 */
#include "GameFixture.h"

#include "LayoutPacks.h"

#include <algorithm>
#include <filesystem>

#include "board/BoardComponents.h"
#include "board/BoardDevice.h"
#include "foundation/content/ResManager.h"
#include "foundation/content/ResUtil.h"
#include "foundation/core/EventManager.h"
#include "foundation/look/AudioManager.h"
#include "foundation/look/LookComponents.h"
#include "foundation/text/LocaleManager.h"
#include "foundation/text/LocaleText.h"
#include "foundation/ui/FoundationUiComponents.h"
#include "foundation/ui/UIPathHelper.h"
#include "foundation/ui/guide/GuideUtil.h"
#include "foundation/ui/guide/UIGuider.h"
#include "modes/game/GameComponents.h"
#include "modes/result/ResultComponents.h"
#include "testkit/FakeHomeParts.h"
#include "foundation/look/EffectManager.h"
#include "platform/anim/AnimClipLibrary.h"
#include "platform/anim/AnimClipLoader.h"
#include "platform/anim/Animator.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/layout/EngineComponents.h"
#include "platform/layout/LayoutAsset.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/res/PackWriter.h"
#include "platform/scene/Canvas.h"
#include "platform/store/SettingsStore.h"
#include "testkit/MainScene.h"

namespace sl::test {

namespace {

const std::filesystem::path kSource = SUMLACE_SOURCE_DIR;

class StandardClipsAnimator : public ComponentOf<StandardClipsAnimator, Animator> {
public:
    StandardClipsAnimator() {
        // Static, so the clip file is read once and the controller is shared by the popups that
        // use it.
        static auto controller = AnimClipLoader::loadFile((kSource / "assets/anim/popup_standard.json").string());
        setController(controller);
    }
    std::string typeName() const override { return "StandardClipsAnimator"; }
};

// Popups of the in-game set get the standard clips, as their packed animator would give them.
std::string withClips(const std::string& name, const std::string& json) {
    // Other layouts are returned unchanged. For these four the component is added to the root's
    // list by its type name, which the registry must know before the layout is loaded.
    static const char* popups[] = {"RetryConfirmPop", "Paused", "GuideStepPop", "ReviveTips"};
    if (std::find(std::begin(popups), std::end(popups), name) == std::end(popups)) return json;
    Json j = Json::parse(json);
    j["components"].push_back({{"type", "StandardClipsAnimator"}});
    return j.dump();
}

} // namespace

void GameTest::SetUp() {
    // Created first, because the component registry used below belongs to it.
    _h = std::make_unique<GameHarness>(GameWorld{.screenWidth = screenWidth, .screenHeight = screenHeight});
    auto& reg = _h->registry();
    // The result screens open with their packed clips and effects.
    AnimClipLibrary::setFolder(kSource / "assets/anim");
    EffectManager::setEffectsFolder(kSource / "assets/effects");
    reg.add<StandardClipsAnimator>();
    // The canvas is 960 units wide whatever the pixels, and the height follows the aspect: 1080 x
    // 1920 gives 1706.7 units and a ratio of 1.78, neither tablet nor long. 1536 x 2048 has a
    // ratio of 1.33 and counts as a tablet, and 1080 x 2400 with 2.22 as a long screen.
    BoardDevice::setProvider([w = screenWidth, hgt = screenHeight] {
        board::DeviceFacts f;
        f.screen = {960, 960.f * hgt / w};
        f.pad = static_cast<float>(hgt) / w < 1.6f;
        f.longScreen = static_cast<float>(hgt) / w > 1.9f;
        return f;
    });
    notifications = std::make_shared<RecordingNotificationService>();
    Notifications::setService(notifications);

    // Set before the packs are written and the scene is made, so that resources are looked up in
    // this test's own folder.
    ResUtil::setDataPath(_data.path());
    // One pack per ui folder, named after it, markers included: this fixture never followed _pack.json.
    LayoutSet packs;
    for (const auto& dir : uiLayoutFolders()) {
        auto& items = packs["UI/" + dir.filename().string() + ".ab"];
        for (const auto& f : std::filesystem::directory_iterator(dir))
            if (f.path().extension() == ".json") {
                const std::string name = f.path().stem().string();
                items[name] = withClips(name, readFile(f.path()));
            }
    }
    std::string err;
    ASSERT_TRUE(writeLayoutPacks(_data.path(), packs, &err)) << err;

    std::string error;
    Node* root = instantiateMainScene(reg, screenWidth, screenHeight, &error);
    ASSERT_NE(root, nullptr) << error;
    _root = Ref<Node>(root);
    _ui = UIManager::Instance();
    installFakes();
}

void GameTest::TearDown() {
    // The fakes go while the world they were installed in still exists.
    seams.reset();
    _h.reset();
}

// Counts entries equal to the whole text, arguments included; a part of a call does not match.
int GameTest::count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

// Gives the first match, or -1 when the call is missing. A test comparing two positions should
// therefore also check that the calls are there.
int GameTest::indexOf(const std::string& call) const {
    auto it = std::find(calls.begin(), calls.end(), call);
    return it == calls.end() ? -1 : static_cast<int>(it - calls.begin());
}

void GameTest::installFakes() {
    seams = std::make_unique<FakeSeams>(calls);
    seams->social->initCode = 2;
    FakeHomeParts::install(calls);
}

// Returns null after recording a failure if the page cannot be loaded. With startNow false no
// frame runs, so a test can look at the state before start-up.
GameController* GameTest::loadHome(bool startNow) {
    auto& reg = _h->registry();
    std::string error;
    auto home = LayoutAsset::load(kSource / "assets/layouts/ui/home/HomePage.json", reg, &error);
    EXPECT_TRUE(home) << error;
    if (!home) return nullptr;
    Node* layer = _root->find("SceneLayer");
    Node* n = home->instantiate(layer);
    EXPECT_NE(n, nullptr);
    if (!n) return nullptr;
    game = n->getComponent<GameController>();
    Node* b = Node::create("Board", layer);
    b->setAnchors({0, 0}, {1, 1});
    b->setSizeDelta({0, 0});
    board = b->addComponent<MathController>();
    // The board starts hidden and is linked to the page before the first frame, because start-up
    // and the buttons work through that link.
    b->setActive(false);
    game->mathController = Ref<MathController>(board);
    if (startNow) _h->frame();
    return game;
}

// Copies the built configuration pack into the test's data folder, replacing any earlier copy, and
// then resets the texts so that ones already loaded do not hide the new ones.
void GameTest::useBuiltTexts() {
    const std::filesystem::path config = std::filesystem::path(SUMLACE_DATA_DIR) / "Config/configs.ab";
    ASSERT_TRUE(std::filesystem::exists(config));
    std::filesystem::create_directories(std::filesystem::path(ResUtil::DataPath()) / "Config");
    std::filesystem::copy_file(config, std::filesystem::path(ResUtil::DataPath()) / "Config/configs.ab",
                               std::filesystem::copy_options::overwrite_existing);
    LocaleManager::Instance().ResetTexts();
}

void GameTest::usePictureLook() {
    ASSERT_GT(AtlasRegistry::loadFolders(std::string(SUMLACE_SOURCE_DIR) + "/assets/atlas"), 0);
    // Marks the tutorial's first step as done so that its guide does not cover the picture.
    GuideUtil::SetGuideFinished(GuideStep::GuideStart);
    useBuiltTexts();
}

Color GameTest::pixelOf(const PixelBuffer& px, Node* n, Vec2 offset) {
    const Rect r = n->rect();
    const Vec2 s = _root->getComponent<Canvas>()->worldToScreen(n->transformPoint({r.center() + offset, 0}).xy());
    // Screen coordinates count up from the bottom while the buffer's rows count down from the top,
    // so y is flipped: in a picture 1920 high, y = 0 reads row 1919. The offset is in the node's
    // own units, not in pixels.
    return px.at(static_cast<int>(s.x), px.height - 1 - static_cast<int>(s.y));
}

void GameTest::tap(Node* n) {
    // A missing node fails the test here but returns just from this helper, so the caller goes on
    // to its next line.
    ASSERT_NE(n, nullptr);
    _h->tapOn(*n, *_root->getComponent<Canvas>());
}

} // namespace sl::test
