#pragma once
// What the shell sets up before its first frame, for tests and benchmarks: settings, atlases and
// clip sets from the packs of the build tree, as the game reads them, and the sample screen in a
// scene of its own, drawn headless.
#include <memory>
#include <string>

#include "app/shell/SampleScreen.h"
#include "foundation/content/ResManager.h"
#include "foundation/core/EventManager.h"
#include "foundation/look/AudioManager.h"
#include "foundation/look/ThemeManager.h"
#include "foundation/ui/guide/UIGuider.h"
#include "progress/activities/ActivityManager.h"
#include "progress/daily/DailyChallengeManager.h"
#include "progress/profile/ProfileManager.h"
#include "progress/statistics/StatisticsManager.h"
#include "services/ads/AdManager.h"
#include "services/analytics/FirebaseManager.h"
#include "services/analytics/LogManager.h"
#include "services/consent/GdprManager.h"
#include "services/social/FacebookManager.h"
#include "foundation/content/ResUtil.h"
#include "foundation/look/PackedContent.h"
#include "foundation/text/LocaleManager.h"
#include "foundation/text/TableManager.h"
#include "platform/core/AppSettings.h"
#include "platform/layout/Engine.h"
#include "platform/render/FontChain.h"
#include "platform/render/SceneDrawer.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextEngine.h"
#include "testkit/TempDir.h"
#include "testkit/RenderTestEnv.h"

namespace sl::test {

inline constexpr int kWidth = 1080, kHeight = 1920;

// Every process-wide manager, as a new process would find them.
inline void releaseManagers() {
    ProfileManager::Release();
    StatisticsManager::Release();
    ActivityManager::Release();
    DailyChallengeManager::Release();
    LogManager::Release();
    AdManager::Release();
    GdprManager::Release();
    FirebaseManager::Release();
    ABTestManager::Release();
    FacebookManager::Release();
    AudioManager::Release();
    ThemeManager::Release();
    LocaleManager::Release();
    UIGuider::Release();
    ResManager::Release();
    EventManager::Release();
    TableManager::resetLocaleList();
}

inline void prepareShell(const std::filesystem::path& persistent) {
    static bool once = [] {
        AppSettings::merge(std::string(SUMLACE_DATA_DIR) + "/settings.json");
        ResUtil::setDataPath(SUMLACE_DATA_DIR);
        PackedContent::registerAtlases();
        return true;
    }();
    (void)once;
    ResUtil::setDataPath(SUMLACE_DATA_DIR);
    ResUtil::setPersistentDataFolder(persistent);
    sharedText().installMeasureHook();
}

// The sample screen at a screen size, in its own current scene.
struct SampleShot {
    Scene scene;
    HeadlessRenderer renderer;
    SceneDrawer drawer;
    Node* canvas = nullptr;

    SampleShot(int w, int h) : renderer(w, h), drawer(renderer, sharedText()) {
        Scene::setCurrent(&scene);
        canvas = app::buildSampleScreen(scene, w, h);
        Engine::layout(scene);
    }
    ~SampleShot() {
        ResManager::Release();
        Engine::reset();
        Scene::setCurrent(nullptr);
    }
    void frame() {
        Engine::frame(scene, 1.f / 60);
        drawer.draw(scene, Color::black());
    }
};

inline std::string screenshotDir() { return std::string(SUMLACE_BINARY_DIR) + "/screenshots"; }

} // namespace sl::test
