#pragma once
// The frame loop's engine frame and draw. Headless, every frame is drawn and presented, so that
// pictures and frame counts do not depend on timing. In a window a frame is drawn only when
// something on screen can have changed: something ran in it (a post, input, a timer callback,
// a routine, a tween, an animator, an end-of-frame callback), the tree's signature changed
// (a node's transform, a graphic's or material's version, particles on the move), the window
// was exposed or resized, or a texture was handed to the drawer. Otherwise the loop may wait
// for the next event, up to idleWait(). In a window it writes, at debug level, about once a
// second: "[Frame] presented P of F frames in S s".
#include <cstdint>
#include <optional>

#include "platform/core/Math.h"
#include "platform/layout/Engine.h"

namespace sl {

class Renderer;
class Scene;
class SceneDrawer;

class FrameLoop {
public:
    enum class Drawing { EveryFrame, WhenChanged };

    FrameLoop(Scene& scene, SceneDrawer& drawer, Renderer& renderer, Color background, Drawing drawing);

    // The engine frame over the scene, noting what ran in it.
    void run(float realDeltaSeconds);
    // Draws and presents the frame if it must be; true when it did.
    bool present();
    // The next frame is drawn whatever ran in it (the window was exposed or resized).
    void redraw() { _redraw = true; }
    // The colour around and behind the canvases (it follows the theme); a new one is drawn at once.
    void setBackground(Color background) {
        if (background == _background) return;
        _background = background;
        _redraw = true;
    }
    // Real seconds the loop may wait for an event before the next frame: 0 while something
    // moves; at rest, until the next timer or routine wait is due, and never longer than one
    // frame's worth of game time (Time::kMaxDeltaTime), as behaviours count time in their
    // update (the board's clock).
    double idleWait() const;
    int64_t framesPresented() const { return _presented; }

private:
    bool mustDraw();
    void report();

    Scene& _scene;
    SceneDrawer& _drawer;
    Renderer& _renderer;
    Color _background;
    Drawing _drawing;
    FrameActivity _activity;
    std::optional<uint64_t> _shown; // the signature of what was last drawn, when it has one
    uint64_t _textures = 0;         // the drawer's texture version then
    int _width = 0, _height = 0;    // the output's size then
    bool _redraw = true;
    bool _moving = true; // the last frame was drawn: the next comes at the frame rate
    int64_t _presented = 0;
    // Since the last report: frames run and presented, and the real time they took.
    int _reportRun = 0, _reportPresented = 0;
    double _reportSeconds = 0;
};

} // namespace sl
