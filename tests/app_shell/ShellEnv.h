#pragma once
// What the shell's tests share: the screen size they play at, and the sample screen in a scene
// of its own, drawn headless, for a test that has built its world (the game harness, with the
// packs loaded) around it.
#include <string>

#include "app/shell/SampleScreen.h"
#include "platform/layout/Engine.h"
#include "platform/render/FontChain.h"
#include "platform/render/SceneDrawer.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextEngine.h"
#include "testkit/RenderTestEnv.h"
#include "testkit/TempDir.h"

namespace sl::test {

inline constexpr int kWidth = 1080, kHeight = 1920;

// The sample screen at a screen size, in its own current scene while it lives.
struct SampleShot {
    Scene scene;
    HeadlessRenderer renderer;
    SceneDrawer drawer;
    Node* canvas = nullptr;
    Scene* previous = Scene::hasCurrent() ? &Scene::current() : nullptr;

    SampleShot(int w, int h) : renderer(w, h), drawer(renderer, sharedText()) {
        Scene::setCurrent(&scene);
        canvas = app::buildSampleScreen(scene, w, h);
        Engine::layout(scene);
    }
    ~SampleShot() { Scene::setCurrent(previous); }
    void frame() {
        Engine::frame(scene, 1.f / 60);
        drawer.draw(scene, Color::black());
    }
};

inline std::string screenshotDir() { return std::string(SUMLACE_BINARY_DIR) + "/screenshots"; }

} // namespace sl::test
