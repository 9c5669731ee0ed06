/*
 * Checks the harness that gives each test a world of its own, by building worlds, changing state
 * in them and looking at what survives. Two boundaries matter: destroying a GameHarness puts the
 * outer context and random source back, while relaunch() keeps the same harness, data folder and
 * clock but drops in-memory state. The remaining tests load a small panel and tap it, and load the
 * packed content. Expectations made after a boundary rest on state that was set before it.
 */
#include "testkit/GameHarness.h"

#include <gtest/gtest.h>

#include <functional>

#include "board/MathController.h"
#include "foundation/core/EventManager.h"
#include "foundation/core/LocalStorage.h"
#include "foundation/text/TableLevel.h"
#include "foundation/text/TableManager.h"
#include "modes/game/GameController.h"
#include "platform/anim/AnimClipLibrary.h"
#include "platform/anim/AnimationEvents.h"
#include "platform/core/AppSettings.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/anim/Timers.h"
#include "platform/scene/Node.h"
#include "progress/activities/download/HttpConstants.h"
#include "progress/profile/ProfileManager.h"

namespace sl::test {
namespace {

// Counts clicks so that a test can see a press arrive. Its method also serves as the handler of
// the clip event registered below.
class Clicks : public ComponentOf<Clicks> {
public:
    std::string typeName() const override { return "Clicks"; }
    void onClickYes() { ++count; }
    int count = 0;
};

// The handler sits on the panel while the button is its child, so the event finds it by the
// strings "Clicks" and "onClickYes". They must stay equal to typeName() and to the name registered
// with the component registry.
constexpr const char* kPanel = R"({
  "name": "Panel", "rect": {"sizeDelta": [400, 300]},
  "components": [{"type": "Clicks"}],
  "children": [{"name": "Yes", "rect": {"sizeDelta": [200, 80]},
                "components": [{"type": "Image"},
                               {"type": "Button", "events": {"onClick": [{"component": "Clicks", "method": "onClickYes"}]}}]}]
})";

TEST(GameHarness, EachWorldStartsFromNothingAndLeavesNothingBehind) {
    AppContext* outer = &AppContext::current();
    const bool outerHadProfile = ProfileManager::InstanceExists();
    // Declared outside the inner block because the listener and the timer capture it by reference,
    // and it is read after their world has ended.
    bool fired = false;
    {
        GameHarness h;
        EXPECT_NE(&AppContext::current(), outer);
        ProfileManager::Instance();
        LocalStorage::SetInt("harness_key", 4);
        EventManager::Instance().AddListener("ThemeChange",
                                             EventListener::named(&fired, "fire", [&](IEventParam*) { fired = true; }));
        // Due at 0.5 s, but no time is advanced in this world, so the timer is still pending when
        // the harness is destroyed.
        Timers::after(Owner::none(), 0.5f, [&] { fired = true; });
    }
    EXPECT_EQ(&AppContext::current(), outer);
    EXPECT_EQ(ProfileManager::InstanceExists(), outerHadProfile);

    GameHarness next;
    EXPECT_FALSE(ProfileManager::InstanceExists());
    EXPECT_FALSE(LocalStorage::HasKey("harness_key")) << "a new world has a new data folder";
    EventManager::Instance().TriggerEvent("ThemeChange");
    // One second is past the 0.5 s delay, so a timer carried over from the old world would fire
    // here.
    next.advanceSeconds(1.f);
    EXPECT_FALSE(fired) << "neither the old world's listener nor its timer reaches the next one";
}

struct FixedGroup : IDifficultGroup {
    std::string difficultGroup() override { return "c"; }
};

// What a world sets outside its data folder is gone in the next one: nothing to reset by hand.
TEST(GameHarness, ARelaunchForgetsTheSwitchesSettingsAtlasesClipEventsOriginAndGroupOfTheLastWorld) {
    // One piece of state kept outside the data folder: how to change it and how to tell that it is
    // changed. The value set must differ from the one a fresh world starts with, or the check
    // after the relaunch fails.
    struct Case {
        const char* what;
        std::function<void()> set;
        std::function<bool()> isSet;
    };
    const Case cases[] = {
        {"debugType", [] { MathController::debugType = 1; }, [] { return MathController::debugType == 1; }},
        {"hintType", [] { MathController::hintType = 1; }, [] { return MathController::hintType == 1; }},
        {"MainPageIndex", [] { GameController::MainPageIndex = 2; }, [] { return GameController::MainPageIndex == 2; }},
        {"settings", [] { AppSettings::mergeJson(Json{{"region", "us"}}); },
         [] { return AppSettings::getString("region") == "us"; }},
        {"atlas", [] { AtlasRegistry::add("test_atlas", SpriteAtlas::fromJson(Json{{"sprites", Json::object()}}, {}, "test_atlas")); },
         [] { return AtlasRegistry::get("test_atlas") != nullptr; }},
        {"clip event", [] { AnimationEvents::registerMethod<Clicks>("TestPing", &Clicks::onClickYes); },
         [] { return AnimationEvents::has("TestPing"); }},
        {"origin", [] { HttpConstants::setOriginOverride("https://content.example.org"); },
         [] { return HttpConstants::origin() == "https://content.example.org"; }},
        {"difficulty group", [] { TableLevel::setDifficultGroup(std::make_shared<FixedGroup>()); },
         [] { return TableLevel::difficultGroup() == "c"; }},
    };
    GameHarness h;
    for (const Case& c : cases) {
        c.set();
        // Proves that the change took hold; without it, a setter that did nothing would pass the
        // check after the relaunch.
        ASSERT_TRUE(c.isSet()) << c.what;
        h.relaunch();
        EXPECT_FALSE(c.isSet()) << c.what;
    }
}

TEST(GameHarness, TheDataFolderIsTheUserFolderAndOutlivesARelaunch) {
    GameHarness h;
    LocalStorage::SetInt("level", 12);
    EXPECT_TRUE(std::filesystem::exists(h.dataFolder() / "settings.db"));
    ProfileManager::Instance();
    // Moves the clock on from its starting time, so that a relaunch that reset it would show as a
    // different value.
    h.advanceSeconds(2.f);
    const int64_t before = h.clock().nowUtcMicros();

    h.relaunch();
    EXPECT_FALSE(ProfileManager::InstanceExists()) << "a relaunch is a new process";
    EXPECT_EQ(LocalStorage::GetInt("level", 0), 12) << "what was stored is read back";
    EXPECT_EQ(h.clock().nowUtcMicros(), before) << "the clock does not go back at a relaunch";
}

TEST(GameHarness, PlaysThroughTheRegistryOfEveryLibrary) {
    GameHarness h;
    EXPECT_NE(h.registry().find("MathController"), nullptr);
    EXPECT_NE(h.registry().find("GameController"), nullptr);
    // Has to come before the load, which meets the type "Clicks" in the panel's JSON.
    h.registry().add<Clicks>().method("onClickYes", &Clicks::onClickYes);
    std::string error;
    Node* panel = h.load(kPanel, nullptr, &error);
    ASSERT_NE(panel, nullptr) << error;
    h.frame();
    ASSERT_TRUE(h.tap("Canvas/Panel/Yes"));
    EXPECT_EQ(panel->getComponent<Clicks>()->count, 1);
}

TEST(GameHarness, PacksAndTablesLoadWhenATestAsks) {
    GameHarness h;
    EXPECT_FALSE(AnimClipLibrary::get("popup_standard")) << "a fresh world has no content yet";
    h.loadPacks();
    EXPECT_TRUE(AnimClipLibrary::get("popup_standard"));
    EXPECT_NE(TableManager::getLevelTable().getConfigByDifficult(1), nullptr);
    h.relaunch();
    // loadPacks() is not called again here: the harness itself repeats the load during relaunch().
    EXPECT_TRUE(AnimClipLibrary::get("popup_standard")) << "a relaunch loads what the first launch had";
}

TEST(GameHarness, TheSameSeedPlaysTheSameAndTheOuterSourceComesBack) {
    auto draw = [] {
        std::vector<int> v;
        for (int i = 0; i < 8; ++i) v.push_back(Random::range(0, 1000));
        return v;
    };
    auto scripted = std::make_shared<ScriptedRandom>();
    // A recognisable value for the outer source. The sixteen draws made inside the two worlds must
    // not use it up, so drawing 7 at the end shows that each world had its own source and gave
    // this one back.
    scripted->ints({7});
    ScopedRandom outer(scripted);
    std::vector<int> first, second;
    {
        GameHarness h(GameWorld{.seed = 5});
        first = draw();
    }
    {
        GameHarness h(GameWorld{.seed = 5});
        second = draw();
    }
    EXPECT_EQ(first, second);
    EXPECT_EQ(Random::range(0, 1000), 7);
}

} // namespace
} // namespace sl::test
