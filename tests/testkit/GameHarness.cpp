/*
 * Builds, drops and rebuilds the world a game test plays in. The constructor settles what outlasts
 * a relaunch (the random source, the data folder and the saved log filter), while start makes
 * everything that belongs to one app context and stop takes it down again. A relaunch is stop
 * followed by start on the same folder, with the wall time carried over and the packs read again
 * if they were loaded before.
 */
#include "testkit/GameHarness.h"

#include <gtest/gtest.h>

#include "app/shell/GameScene.h"
#include "foundation/content/ResUtil.h"
#include "foundation/look/PackedContent.h"
#include "platform/core/AppSettings.h"
#include "platform/core/MainThread.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/Reachability.h"
#include "platform/layout/LayoutAsset.h"
#include "platform/sdk/SdkServices.h"
#include "platform/store/SettingsStore.h"
#include "testkit/RenderTestEnv.h"

namespace sl::test {

// The argument is moved into _world first, so the body must read _world and not the emptied
// parameter.
GameHarness::GameHarness(GameWorld world)
    : _world(std::move(world)), _logFilter(Log::filter()) {
    // Seeded here and not in start, so a relaunch carries on the random sequence instead of
    // beginning it again.
    if (_world.seed) _random.emplace(std::make_shared<SeededRandom>(*_world.seed));
    if (_world.dataFolder.empty()) {
        _ownFolder = std::make_unique<TempDir>();
        _folder = _ownFolder->path();
    } else {
        _folder = _world.dataFolder;
        std::filesystem::create_directories(_folder);
    }
    start();
}

GameHarness::~GameHarness() {
    stop();
    Log::setFilter(_logFilter);
}

void GameHarness::start() {
    const int w = _world.screenWidth, h = _world.screenHeight;
    // The context comes first because the services set below go into the one in force; the engine
    // is told to use it too instead of opening its own.
    _scope = std::make_unique<AppContext::Scope>();
    _engine = std::make_unique<EngineHarness>(w, h, EngineHarness::Context::Current);

    ResUtil::setPersistentDataFolder(_folder);
    // With storeInFolder false the file is not opened at all. A failed opening is reported only
    // when storeMustOpen is set, and start carries on either way.
    if (_world.storeInFolder && !SettingsStore::instance().openFile(_folder / "settings.db") && _world.storeMustOpen)
        ADD_FAILURE() << "the settings store does not open in " << _folder;
    DeviceInfo::setScreenSize(w, h);
    // Offline unless a test says otherwise: nothing of a test reaches the real network.
    Reachability::forceAnswer(false);

    _sound = std::make_shared<RecordingSoundManager>();
    SoundManager::setInstance(_sound);
    _notifications = std::make_shared<RecordingNotificationService>();
    Notifications::setService(_notifications);
    _urls = std::make_shared<RecordingLauncher>();
    UrlOpener::setLauncher(_urls);
    SdkServices::setAds(_ads = std::make_shared<FakeAdsSdk>());
    SdkServices::setAnalytics(_analytics = std::make_shared<FakeAnalyticsSdk>());
    SdkServices::setRemoteConfig(_remoteConfig = std::make_shared<FakeRemoteConfigSdk>());
    SdkServices::setConsent(_consent = std::make_shared<FakeConsentSdk>());
    SdkServices::setSocial(_social = std::make_shared<FakeSocialSdk>());
    SdkServices::setReview(_review = std::make_shared<FakeReviewSdk>());
    SdkServices::setShare(_share = std::make_shared<FakeShareSheet>());

    app::registerAllComponents(registry());
    // False on the first start; after a relaunch the new context is empty, so the packs must be
    // read into it again.
    if (_packsLoaded) loadPacks();
}

void GameHarness::stop() {
    // Makes a second call harmless: once the scope is gone there is nothing left to drain or drop.
    if (!_scope) return;
    // What this world posted runs in it, not in whatever context comes next.
    MainThread::drain();
    // The engine goes before the scope because its scene has to die while the context is still
    // current.
    _engine.reset();
    _sound.reset();
    _notifications.reset();
    _urls.reset();
    _ads.reset();
    _analytics.reset();
    _remoteConfig.reset();
    _consent.reset();
    _social.reset();
    _review.reset();
    _share.reset();
    _scope.reset();
}

ComponentRegistry& GameHarness::registry() { return ComponentRegistry::global(); }

void GameHarness::loadPacks() {
    // Each world reads them as a launch does: a relaunch is a world of its own.
    AppSettings::merge(std::string(SUMLACE_DATA_DIR) + "/settings.json");
    ResUtil::setDataPath(SUMLACE_DATA_DIR);
    PackedContent::installAssetHooks();
    PackedContent::registerAtlases();
    PackedContent::registerClipSets();
    sharedText().installMeasureHook();
    _packsLoaded = true;
}

void GameHarness::relaunch() {
    // The clock belongs to the engine that stop destroys, so the time is read before and put back
    // after. During start itself the new clock still shows its own starting time. References taken
    // earlier from ads(), sound() and the like belong to the old world and must be fetched again.
    const int64_t now = clock().nowUtcMicros();
    stop();
    start();
    clock().setMicros(now);
}

Node* GameHarness::load(std::string_view json, Node* parent, std::string* error) {
    auto asset = LayoutAsset::parse(json, "test", registry(), error);
    if (!asset) return nullptr;
    return asset->instantiate(parent ? parent : canvas());
}

} // namespace sl::test
