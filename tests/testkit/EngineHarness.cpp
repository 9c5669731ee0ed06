/*
 * Runs the engine without a window for tests, one stepped frame at a time. The constructor makes a
 * scene with a fitted canvas current and puts a manual clock in force; the destructor puts the
 * earlier scene back. Time moves only through frame(), which the other time and input helpers end
 * in. Input helpers queue pointer or key events first and then step, because the frame is what
 * handles them. Paths are looked up in the scene and turned into screen points through the canvas.
 */
#include "testkit/EngineHarness.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/Input.h"
#include "platform/layout/Engine.h"
#include "platform/layout/EngineComponents.h"
#include "platform/layout/LayoutAsset.h"

namespace sl::test {

// The members are built in the order the header declares them, so a fresh context is in force
// before the scene is made. The earlier scene is noted before setCurrent replaces it, or null when
// there was none.
EngineHarness::EngineHarness(int screenWidth, int screenHeight, Context context)
    : _context(context == Context::Fresh ? std::make_unique<AppContext::Scope>() : nullptr),
      _scene(std::make_unique<Scene>()),
      _previousScene(Scene::hasCurrent() ? &Scene::current() : nullptr),
      _clock(std::make_shared<ManualClock>(1'767'225'600'000'000LL)) { // 2026-01-01 00:00 UTC
    Scene::setCurrent(_scene.get());
    _scopedClock = std::make_unique<ScopedClock>(_clock);
    _scene->setScreenSize(screenWidth, screenHeight);
    Node* c = _scene->createRoot("Canvas");
    c->addComponent<Canvas>()->fitScreen(screenWidth, screenHeight);
    _canvas = Ref<Node>(c);
    registerEngineComponents(_registry);
}

// The explicit order matters: by default the scoped clock would go before the scene. This way the
// scene is destroyed with both the manual clock and the context still in force.
EngineHarness::~EngineHarness() {
    Scene::setCurrent(_previousScene);
    _scene.reset();
    _scopedClock.reset();
    _context.reset();
}

void EngineHarness::frame(float dt) {
    // The clock moves before the engine runs, so the frame sees the new time. It moves in whole
    // milliseconds: a step of 1/60 s is 16.67 ms and counts as 17, while the engine gets the exact
    // `dt`.
    _clock->advanceMillis(static_cast<int64_t>(std::lround(dt * 1000.0)));
    Engine::frame(*_scene, dt);
}

void EngineHarness::frames(int count, float dt) {
    for (int i = 0; i < count; ++i) frame(dt);
}

void EngineHarness::advanceSeconds(float seconds, float dt) {
    // The small subtraction keeps float noise from adding a frame: 0.5 s at 1/60 may divide to
    // just over 30, which would otherwise round up to 31. Negative times step no frame.
    const int n = static_cast<int>(std::ceil(seconds / dt - 1e-4f));
    frames(std::max(n, 0), dt);
}

Node* EngineHarness::load(std::string_view json, Node* parent, std::string* error) {
    auto asset = LayoutAsset::parse(json, "test", _registry, error);
    if (!asset) return nullptr;
    return asset->instantiate(parent ? parent : canvas());
}

Node* EngineHarness::find(std::string_view path) {
    Node* n = _scene->find(path);
    // The expectation marks the test as failed but doesn't stop it, so callers still have to
    // handle null.
    EXPECT_NE(n, nullptr) << "no node at " << path;
    return n;
}

Vec2 EngineHarness::screenPointOf(const Node& node) const {
    const Rect r = node.rect();
    // Goes from the node's own space to the world and then through the harness canvas. A node
    // under another canvas needs tapOn().
    const Vec3 w = node.transformPoint({r.center(), 0});
    return canvasComponent().worldToScreen(w.xy());
}

bool EngineHarness::tap(std::string_view path) {
    Node* n = find(path);
    if (!n) return false;
    tapAt(screenPointOf(*n));
    return true;
}

void EngineHarness::tapOn(const Node& node, const Canvas& canvas) {
    const Rect r = node.rect();
    tapAt(canvas.worldToScreen(node.transformPoint({r.center(), 0}).xy()));
}

// Press and release are queued together and handled in one frame, so nothing can be observed
// between them. Use pressAt() and releaseAt() for that.
void EngineHarness::tapAt(Vec2 p) {
    Input::queuePointerDown(p);
    Input::queuePointerUp(p);
    frame();
}

void EngineHarness::pressAt(Vec2 p, PointerSource source) {
    Input::queuePointerDown(p, source);
    frame();
}

void EngineHarness::moveTo(Vec2 p) {
    Input::queuePointerMove(p);
    frame();
}

void EngineHarness::releaseAt(Vec2 p) {
    Input::queuePointerUp(p);
    frame();
}

void EngineHarness::drag(Vec2 from, Vec2 to, int steps, PointerSource source) {
    pressAt(from, source);
    // At least one move is made, which also avoids dividing by zero. The last move lands exactly
    // on `to`, and 5 steps take 7 frames with the press and the release.
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) moveTo(Vec2::lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    releaseAt(to);
}

bool EngineHarness::drag(std::string_view fromPath, std::string_view toPath, int steps) {
    // Both paths are looked up before either is tested, so one run reports both when both are
    // absent.
    Node* a = find(fromPath);
    Node* b = find(toPath);
    if (!a || !b) return false;
    drag(screenPointOf(*a), screenPointOf(*b), steps);
    return true;
}

void EngineHarness::pressBack() {
    queueBack();
    frame();
}

void EngineHarness::queueBack() { Input::queueBackKey(); }

} // namespace sl::test
