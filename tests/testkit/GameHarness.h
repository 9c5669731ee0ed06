#pragma once
// The game's world for screen and flow tests, built from nothing and dropped whole: a fresh app
// context (every manager, the settings store, timers, tweens, routines, input and the component
// registry start empty), a temporary data folder as the user folder with the settings file in
// it, a stepped clock, a seeded random source, the scripted SDKs and recorders for sound,
// notifications and web addresses, a scene with a canvas, and a registry holding every
// library's components. The build's packs and tables load when a test asks (loadPacks), as the
// game loads them. Drivers play as a player does.
//
//   GameHarness h;
//   h.loadPacks();
//   h.load(...);  h.tap("Canvas/Popup/Yes");  h.advanceSeconds(0.5f);
//
// Nothing needs resetting afterwards: the destructor drops the context with all it holds and
// puts back the clock, the random source and the log filter it found.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/audio/SoundManager.h"
#include "platform/core/AppContext.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/device/Notifications.h"
#include "platform/device/UrlOpener.h"
#include "platform/sdk/Ads.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/Consent.h"
#include "platform/sdk/RemoteConfig.h"
#include "platform/sdk/Social.h"
#include "testkit/EngineHarness.h"
#include "testkit/TempDir.h"

namespace sl::test {

struct GameWorld {
    int screenWidth = 1080;
    int screenHeight = 1920;
    // None: the random source in force stays (a test that spans several worlds keeps one).
    std::optional<uint64_t> seed = 11;
    // A folder to play in instead of a fresh temporary one (kept afterwards).
    std::filesystem::path dataFolder;
    // False: the settings store stays in memory until the test opens the folder's file itself,
    // as the game's start-up does.
    bool storeInFolder = true;
    // False: a store that cannot be written (a full or read-only folder) is no failure of the test.
    bool storeMustOpen = true;
};

class GameHarness {
public:
    static constexpr float kFrame = EngineHarness::kFrame;

    GameHarness() : GameHarness(GameWorld{}) {}
    explicit GameHarness(GameWorld world);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // --- the world ---
    AppContext& context() { return _scope->context(); }
    const std::filesystem::path& dataFolder() const { return _folder; }
    Scene& scene() { return _engine->scene(); }
    Node* canvas() const { return _engine->canvas(); }
    Canvas& canvasComponent() const { return _engine->canvasComponent(); }
    ComponentRegistry& registry();
    ManualClock& clock() { return _engine->clock(); }
    EngineHarness& engine() { return *_engine; }

    RecordingSoundManager& sound() { return *_sound; }
    RecordingNotificationService& notifications() { return *_notifications; }
    RecordingLauncher& urls() { return *_urls; }
    FakeAdsSdk& ads() { return *_ads; }
    FakeAnalyticsSdk& analytics() { return *_analytics; }
    FakeRemoteConfigSdk& remoteConfig() { return *_remoteConfig; }
    FakeConsentSdk& consent() { return *_consent; }
    FakeSocialSdk& social() { return *_social; }
    FakeReviewSdk& review() { return *_review; }
    FakeShareSheet& share() { return *_share; }

    // --- content, when a test asks ---
    // The build's packs as the game reads them: its settings file, sprite atlases, clip sets and
    // asset loaders, config tables and texts from the packed data folder; texts are measured
    // with the installed fonts.
    void loadPacks();

    // A new process on the same data folder: the old context goes with everything it held, a
    // fresh one starts, and what was stored in the folder is what the new one reads.
    void relaunch();

    // --- time ---
    void frame(float dt = kFrame) { _engine->frame(dt); }
    void frames(int count, float dt = kFrame) { _engine->frames(count, dt); }
    void advanceSeconds(float seconds, float dt = kFrame) { _engine->advanceSeconds(seconds, dt); }

    // --- layouts, finding and input (the same drivers as EngineHarness) ---
    // Parses with the registry of every library and instantiates under `parent` (the canvas
    // when null). Null when the layout fails.
    Node* load(std::string_view json, Node* parent = nullptr, std::string* error = nullptr);
    Node* find(std::string_view path) { return _engine->find(path); }
    Vec2 screenPointOf(const Node& node) const { return _engine->screenPointOf(node); }
    bool tap(std::string_view path) { return _engine->tap(path); }
    // A node of a scene with its own canvas (the game's main scene) is tapped where that
    // canvas shows it.
    void tapOn(const Node& node, const Canvas& canvas) { _engine->tapOn(node, canvas); }
    void tapAt(Vec2 screen) { _engine->tapAt(screen); }
    void pressAt(Vec2 screen, PointerSource source = PointerSource::Touch) { _engine->pressAt(screen, source); }
    void moveTo(Vec2 screen) { _engine->moveTo(screen); }
    void releaseAt(Vec2 screen) { _engine->releaseAt(screen); }
    void drag(Vec2 from, Vec2 to, int steps = 5) { _engine->drag(from, to, steps); }
    bool drag(std::string_view fromPath, std::string_view toPath, int steps = 5) {
        return _engine->drag(fromPath, toPath, steps);
    }
    void pressBack() { _engine->pressBack(); }
    void queueBack() { _engine->queueBack(); }

private:
    void start();
    void stop();

    GameWorld _world;
    std::unique_ptr<TempDir> _ownFolder; // outlives the context, whose store keeps a file in it
    std::filesystem::path _folder;
    std::optional<ScopedRandom> _random;
    LogLevel _logFilter;
    bool _packsLoaded = false;

    std::unique_ptr<AppContext::Scope> _scope;
    std::shared_ptr<RecordingSoundManager> _sound;
    std::shared_ptr<RecordingNotificationService> _notifications;
    std::shared_ptr<RecordingLauncher> _urls;
    std::shared_ptr<FakeAdsSdk> _ads;
    std::shared_ptr<FakeAnalyticsSdk> _analytics;
    std::shared_ptr<FakeRemoteConfigSdk> _remoteConfig;
    std::shared_ptr<FakeConsentSdk> _consent;
    std::shared_ptr<FakeSocialSdk> _social;
    std::shared_ptr<FakeReviewSdk> _review;
    std::shared_ptr<FakeShareSheet> _share;
    std::unique_ptr<EngineHarness> _engine; // its scene goes first, while the context is current
};

} // namespace sl::test
