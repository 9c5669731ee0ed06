#pragma once
// A headless engine for tests: a fresh app context (timers, tweens, routines, input and every
// manager start empty and go with the harness), its own current scene with a canvas, a stepped
// clock (game time and the wall clock move only when the test steps frames), a registry holding
// the engine's components, and injected pointer and key events driven as a player would.
//
//   EngineHarness h;
//   auto* popup = h.load(R"({"name": "Popup", ...})");
//   h.tap("Canvas/Popup/Yes");
//   h.advanceSeconds(0.5f);
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/AppContext.h"
#include "platform/core/Clock.h"
#include "platform/core/Math.h"
#include "platform/layout/ComponentRegistry.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Scene.h"
#include "platform/ui/PointerEvents.h"

namespace sl::test {

class EngineHarness {
public:
    static constexpr float kFrame = 1.f / 60.f;

    // Current: the engine runs in the context in force, which a caller owns (the game harness).
    enum class Context { Fresh, Current };
    explicit EngineHarness(int screenWidth = 540, int screenHeight = 960, Context context = Context::Fresh);
    ~EngineHarness();
    EngineHarness(const EngineHarness&) = delete;
    EngineHarness& operator=(const EngineHarness&) = delete;

    Scene& scene() { return *_scene; }
    // The root canvas node ("Canvas"), sized for the screen; layouts usually go under it.
    Node* canvas() const { return _canvas.get(); }
    Canvas& canvasComponent() const { return *_canvas->getComponent<Canvas>(); }
    ComponentRegistry& registry() { return _registry; }
    ManualClock& clock() { return *_clock; }

    // --- time ---
    void frame(float dt = kFrame);
    void frames(int count, float dt = kFrame);
    // Steps whole frames of `dt` until at least `seconds` have passed.
    void advanceSeconds(float seconds, float dt = kFrame);

    // --- layouts ---
    // Parses with the harness registry and instantiates under `parent` (the canvas when null).
    // Null when the layout fails.
    Node* load(std::string_view json, Node* parent = nullptr, std::string* error = nullptr);

    // --- finding ---
    // A scene path ("Canvas/Popup/Yes"); fails the running test when absent.
    Node* find(std::string_view path);
    // The screen point (pixels, origin bottom-left) of a node's rect centre.
    Vec2 screenPointOf(const Node& node) const;

    // --- input: each call queues events and steps the frames it needs ---
    bool tap(std::string_view path);
    // A node's rect centre on the screen of `canvas` (a scene's own canvas, not the harness's).
    void tapOn(const Node& node, const Canvas& canvas);
    void tapAt(Vec2 screen);
    void pressAt(Vec2 screen, PointerSource source = PointerSource::Touch); // down, then a frame
    void moveTo(Vec2 screen);    // move, then a frame
    void releaseAt(Vec2 screen); // up, then a frame
    // Down at `from`, `steps` moves over as many frames, up at `to`.
    void drag(Vec2 from, Vec2 to, int steps = 5, PointerSource source = PointerSource::Touch);
    bool drag(std::string_view fromPath, std::string_view toPath, int steps = 5);
    void pressBack();           // queues the key and steps one frame
    void queueBack();           // queues the key only; the next frame sees it

private:
    std::unique_ptr<AppContext::Scope> _context; // goes last: the scene dies inside it
    std::unique_ptr<Scene> _scene;
    Scene* _previousScene;
    std::shared_ptr<ManualClock> _clock;
    std::unique_ptr<ScopedClock> _scopedClock;
    Ref<Node> _canvas;
    ComponentRegistry _registry;
};

} // namespace sl::test
