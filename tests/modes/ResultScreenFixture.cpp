/*
 * Builds the headless main scene that the result-screen tests run in, and gives them helpers to
 * act on it and to read back what happened. SetUp first directs the global folders and device
 * answers to test data, then writes the packs, then instantiates the scene from them, and finally
 * puts fakes in place of the outward services. The fakes and a log sink append to the same list of
 * calls, so a test can check order across both. Tests steer the fakes through the fixture's
 * fields, which are read when a call arrives. TearDown undoes the hooks before the harness goes.
 */
#include "ResultScreenFixture.h"

#include "LayoutPacks.h"

#include <algorithm>
#include <filesystem>

#include "board/BoardComponents.h"
#include "board/BoardDevice.h"
#include "board/GridItem.h"
#include "modes/game/GameComponents.h"
#include "testkit/FakeHomeParts.h"
#include "modes/result/ResultComponents.h"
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
#include "platform/anim/AnimClipLibrary.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/Reachability.h"
#include "platform/input/Input.h"
#include "platform/layout/EngineComponents.h"
#include "platform/layout/LayoutAsset.h"
#include "platform/res/PackWriter.h"
#include "platform/scene/Canvas.h"
#include "platform/store/SettingsStore.h"
#include "testkit/MainScene.h"
#include "testkit/TinyWav.h"

namespace sl::test {

namespace {

const std::filesystem::path kSource = SUMLACE_SOURCE_DIR;

} // namespace

void ResultScreenTest::SetUp() {
    _h = std::make_unique<GameHarness>(GameWorld{.screenWidth = screenWidth, .screenHeight = screenHeight});
    auto& reg = _h->registry();
    AnimClipLibrary::setFolder(kSource / "assets/anim");
    EffectManager::setEffectsFolder(kSource / "assets/effects");
    Reachability::forceAnswer(true);
    // The size is captured by value and scaled to a design width of 960: 1080 x 1920 gives 960 x
    // 1706.67, and a 1536 x 2048 tablet gives 960 x 1280.
    BoardDevice::setProvider([w = screenWidth, hgt = screenHeight, pad = tablet, tall = longScreen] {
        board::DeviceFacts f;
        f.screen = {960, 960.f * hgt / w};
        f.pad = pad;
        f.longScreen = tall;
        return f;
    });

    // The data path has to be set, and the layout, audio and config packs written below it, before
    // the main scene is instantiated, because the scene and its popups take their content from
    // this folder.
    ResUtil::setDataPath(_data.path());
    std::vector<std::filesystem::path> dirs = uiLayoutFolders();
    dirs.push_back(kSource / "assets/layouts/board");
    std::string err;
    ASSERT_TRUE(writeLayoutPacks(_data.path(), dirs, &err)) << err;
    PackWriter audio("audios");
    for (const char* clip : {"button", "level_finish", "fireworks", "level_win"})
        audio.addAsset(clip, "audio", std::string(clip) + ".wav", tinyWav());
    std::filesystem::create_directories(_data.path() / "Audios");
    ASSERT_TRUE(audio.write(_data.path() / "Audios/audios.ab"));
    ASSERT_TRUE(writeConfigPack(_data.path(), &err)) << err;
    useEnglishLightMode();

    std::string error;
    Node* root = instantiateMainScene(reg, screenWidth, screenHeight, &error);
    ASSERT_NE(root, nullptr) << error;
    _root = Ref<Node>(root);
    _ui = UIManager::Instance();
    Node* holder = Node::create("SolvedBoards", root);
    // The holder is inactive, so the source cells of a solved board stay alive for the result
    // screens without being drawn themselves.
    holder->setActive(false);
    _boardHolder = Ref<Node>(holder);

    _seams = std::make_unique<FakeSeams>(calls);
    _seams->ads->videoReady = true;
    _seams->probe = [this](const std::string& call) {
        // The answers are the fixture's fields as they stand when the call comes.
        if (call.rfind("isRVReady", 0) == 0) _seams->ads->videoReady = videoReady;
        // These two fields are copied only when a video is asked for, so a test must set them
        // before the tap that asks. A later change affects the next video only.
        if (call.rfind("showRewardVideo", 0) == 0) {
            _seams->ads->videoWatched = videoWatched;
            _seams->ads->holdVideos = holdVideo;
        }
    };
    homeParts = FakeHomeParts::install(calls);
    // Without a main screen the result screens say what they asked of it.
    _previousSink = Log::setSink([this](LogLevel level, std::string_view line) {
        // Only the exact line counts: "[Result] onHome: no main screen" adds "onHome" to the
        // calls, and tests can look for it like any recorded call.
        for (const char* op : {"onHome", "hideMergeMain", "onClickDailyChallenge"})
            if (line == std::string("[Result] ") + op + ": no main screen") calls.push_back(op);
        // The line is passed on after the match, so ordinary logging keeps working while the hook
        // is in place.
        if (_previousSink) _previousSink(level, line);
    });
}

void ResultScreenTest::TearDown() {
    // The installed sink captures this fixture and writes to its calls, so it is replaced first,
    // before anything it could reach is destroyed.
    Log::setSink(std::move(_previousSink));
    _seams.reset();
    _h.reset();
}

void ResultScreenTest::finishVideo(bool watched) {
    // The waiting answers are moved out before any of them runs. An answer that asks for another
    // video then adds to a fresh list instead of changing the one being walked.
    auto pending = std::move(_seams->ads->pendingVideos);
    _seams->ads->pendingVideos.clear();
    for (auto& done : pending)
        if (done) done(watched);
}

int ResultScreenTest::count(const std::string& call) const {
    // The whole string must match, so arguments count too: "interstitial" alone does not match
    // "interstitial complete_click_main".
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

bool ResultScreenTest::played(const std::string& name) const {
    for (const auto& p : _h->sound().played())
        if (p.clip == name) return true;
    return false;
}

void ResultScreenTest::tap(Node* n) {
    ASSERT_NE(n, nullptr);
    _h->tapOn(*n, *_root->getComponent<Canvas>());
}

ResultItemMap ResultScreenTest::solvedBoard(int L) {
    // Every place starts as a null Ref, and those with both indices odd stay null. Readers of the
    // map must expect such holes: with L = 11, 96 of the 121 places hold a cell.
    ResultItemMap map(static_cast<size_t>(L), std::vector<Ref<GridItem>>(static_cast<size_t>(L)));
    int n = 0;
    for (int r = 0; r < L; ++r)
        for (int c = 0; c < L; ++c) {
            if (r % 2 == 1 && c % 2 == 1) continue;
            Node* cellNode = Node::create(format("Cell{0}_{1}", r, c), _boardHolder.get());
            auto* cell = cellNode->addComponent<GridItem>();
            const bool sign = (r + c) % 2 == 1;
            // Signs run through -1 to -5 in the order they are created, and numbers stay within 1
            // to 9. For example, (0, 0) gives 1, (0, 2) gives 1 + 14 % 9 = 6 and (2, 2) gives 1 +
            // 20 % 9 = 3.
            const int value = sign ? -1 - (n++ % 5) : 1 + (r * 3 + c * 7) % 9;
            // On an 11 x 11 board this picks rows and columns 0, 4 and 8, so nine cells. Only
            // these pass their value a second time to initResult; the others pass 0.
            const bool blank = !sign && r % 4 == 0 && c % 4 == 0;
            cell->initResult(r, c, value, blank ? value : 0, L, 60, false, false);
            map[static_cast<size_t>(r)][static_cast<size_t>(c)] = Ref<GridItem>(cell);
        }
    return map;
}

Node* ResultScreenTest::backdrop() { return _root->find("SceneLayer"); }

} // namespace sl::test
