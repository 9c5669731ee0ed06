/*
 * Sets up a screen test on the real layouts: SetUp() reads them from the source tree into
 * `layouts`, lets the test change them through editLayouts(), packs them into a temporary data
 * folder and then instantiates the main scene. The tap helpers turn a node into a screen point
 * through that scene's own canvas and send the touch through the harness. clickSounds() reads the
 * result back from the harness's sound recorder.
 */
#include "testkit/ui/UiFixture.h"

#include <fstream>
#include <sstream>

#include "foundation/content/ResUtil.h"
#include "platform/anim/AnimClipLibrary.h"
#include "platform/core/Json.h"
#include "platform/layout/LayoutAsset.h"
#include "platform/res/PackWriter.h"
#include "testkit/TinyWav.h"
#include "testkit/MainScene.h"

namespace sl::test {

namespace {

const std::filesystem::path kSource = SUMLACE_SOURCE_DIR;

} // namespace

std::string UiTest::readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void UiTest::SetUp() {
    _h = std::make_unique<GameHarness>(GameWorld{.screenWidth = 1080, .screenHeight = 1920});
    auto& reg = _h->registry();
    // The popups' layouts name their clip sets; the app points the library at the same folder.
    AnimClipLibrary::setFolder(kSource / "assets/anim");

    for (const auto& dir : std::filesystem::directory_iterator(kSource / "assets/layouts/ui")) {
        if (!dir.is_directory()) continue;
        // Folder and file name become pack and asset name: ui/shop/Offer.json is stored as
        // layouts["UI/shop.ab"]["Offer"].
        for (const auto& f : std::filesystem::directory_iterator(dir.path()))
            if (f.path().extension() == ".json")
                layouts["UI/" + dir.path().filename().string() + ".ab"][f.path().stem().string()] = readFile(f.path());
    }
    // Must stay between reading and packing: a later change to `layouts` would not reach the
    // packs.
    editLayouts();
    writePacks();

    std::string error;
    Node* root = instantiateMainScene(reg, 1080, 1920, &error);
    ASSERT_NE(root, nullptr) << error;
    _root = Ref<Node>(root);
    _ui = UIManager::Instance();
    ASSERT_EQ(_ui->node(), root) << "the main scene's manager is the one kept";
}

void UiTest::writePacks() {
    ResUtil::setDataPath(_packs.path());
    for (const auto& [pack, items] : layouts) {
        // The pack's inner name is the bare file name, so "UI/shop.ab" is written as "shop".
        PackWriter w(std::filesystem::path(pack).stem().string());
        for (const auto& [name, json] : items) w.addAsset(name, "layout", name + ".json", json);
        std::filesystem::create_directories((_packs.path() / pack).parent_path());
        std::string err;
        ASSERT_TRUE(w.write(_packs.path() / pack, &err)) << err;
    }
    PackWriter audio("audios");
    // The one clip in the pack, and the name clickSounds() counts.
    audio.addAsset("button", "audio", "button.wav", tinyWav());
    std::filesystem::create_directories(_packs.path() / "Audios");
    ASSERT_TRUE(audio.write(_packs.path() / "Audios/audios.ab"));
}

void UiTest::TearDown() { _h.reset(); }

Vec2 UiTest::screenOf(Vec3 world) const { return _root->getComponent<Canvas>()->worldToScreen(world.xy()); }

void UiTest::tapAt(Vec2 p) { _h->tapAt(p); }

void UiTest::tap(Node* n) {
    ASSERT_NE(n, nullptr);
    const Rect r = n->rect();
    // The rect is in the node's own space, so its centre goes to world space first and then to the
    // screen.
    tapAt(screenOf(n->transformPoint({r.center(), 0})));
}

// Counts from the start of the current world, so a test that wants one tap's sounds compares the
// count before and after.
int UiTest::clickSounds() const {
    int n = 0;
    for (const auto& p : _h->sound().played())
        if (p.clip == "button") ++n;
    return n;
}

} // namespace sl::test
