/*
 * Runs one engine frame, decides whether its picture can differ from the last one shown, and draws
 * only then. Within a frame run() comes before present(): it leaves the activity that mustDraw()
 * reads and present() then clears. idleWait() is asked after both, since its answer depends on
 * whether present() has just drawn.
 */
#include "platform/render/FrameLoop.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/anim/Time.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneDrawer.h"
#include "platform/render/SceneSignature.h"
#include "platform/scene/Scene.h"

namespace sl {

namespace {
// A little under the longest frame Time counts in full, so that waiting loses no game time.
constexpr double kLongestWait = Time::kMaxDeltaTime * 0.9;
} // namespace

FrameLoop::FrameLoop(Scene& scene, SceneDrawer& drawer, Renderer& renderer, Color background, Drawing drawing)
    : _scene(scene), _drawer(drawer), _renderer(renderer), _background(background), _drawing(drawing) {}

void FrameLoop::run(float realDeltaSeconds) {
    _activity = Engine::frame(_scene, realDeltaSeconds);
    ++_reportRun;
    _reportSeconds += std::max(realDeltaSeconds, 0.f);
}

void FrameLoop::report() {
    if (_drawing == Drawing::EveryFrame || _reportSeconds < 1.0) return;
    char line[96];
    std::snprintf(line, sizeof line, "[Frame] presented %d of %d frames in %.2f s", _reportPresented, _reportRun,
                  _reportSeconds);
    Log::debug(line);
    _reportRun = _reportPresented = 0;
    _reportSeconds = 0;
}

bool FrameLoop::mustDraw() {
    if (_drawing == Drawing::EveryFrame) return true;
    // The exchange stands first so that it runs whatever the other tests say; further along the ||
    // chain a request could outlive the frame that met it and draw one more.
    bool draw = std::exchange(_redraw, false) || _activity.any() || _renderer.width() != _width ||
                _renderer.height() != _height || _drawer.texturesVersion() != _textures;
    // Taken in every frame, so that the frame after a drawn one knows what that one showed.
    const std::optional<uint64_t> now = signScene(_scene);
    draw = draw || !now || !_shown || *now != *_shown;
    _shown = now;
    return draw;
}

bool FrameLoop::present() {
    _moving = mustDraw();
    _activity = {};
    if (_moving) ++_reportPresented;
    report();
    if (!_moving) return false;
    _drawer.draw(_scene, _background);
    _renderer.present();
    // Read after the draw, so that a texture handed to the drawer during it does not make the next
    // frame draw again.
    _width = _renderer.width();
    _height = _renderer.height();
    _textures = _drawer.texturesVersion();
    ++_presented;
    return true;
}

double FrameLoop::idleWait() const {
    if (_drawing == Drawing::EveryFrame || _moving || _redraw) return 0;
    // Overdue work gives 0 instead of a negative wait.
    return std::clamp(Engine::nextDue(), 0.0, kLongestWait);
}

} // namespace sl
